// The rank ladder on the results panel: a leaderboard of generated names around the player's stored
// rank, with the player's own row marked "YOU". Once, when the panel is first shown, the player's row
// pops out of the list, the list scrolls while the row's number counts down to the new rank, and the
// row drops back in at its new place with every row renumbered. The climb is the level's
// rankIncreament; the stored "CurrentPosition" takes it at once, so leaving early keeps the climb.
//
// Rows come from rankBarPrefab: child 0 ("Rank Bg", an image) holds the rank text as its child 0
// ("txtRank"); child 1 holds the name text as its child 0. This object's child 1 is the scroll view.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/hub/leaderboard.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/text_asset.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

class UIManager;

class RankAnimationController : public engine::Component {
  public:
    // Template of one ladder row.
    engine::PrefabRef rankBarPrefab;
    // The scroll view's content; rows are created under it.
    engine::Ref<engine::RectTransform> content;
    // The player's rank before this showing, and the ranks climbed in it.
    int32_t currentPosition = 0;
    int32_t nextPosition = 0;
    int32_t totleUsers = 100;
    // Seconds before the animation starts, when hasStartDelay is set.
    float startDelay = 2.0f;
    // Seconds of the rank number's count.
    float rankAnimTime = 3.0f;
    // The z component of the pop-out scale.
    float popAnimTime = 3.0f;
    bool hasStartDelay = true;
    // Holds a scrollbar set to the middle once the rows are built.
    engine::Ref<engine::GameObject> VerticalScrollBar;
    // Display names, one per line feed.
    std::shared_ptr<const engine::TextAsset> namesList;
    // With a leaderboard, the ladder climbs among the real neighbours once their standing is in.
    Leaderboard* leaderboard = nullptr;

  private:
    engine::Ref<UIManager> uman;
    bool isIncrees = true;
    int32_t startPoint = 0;
    int32_t Endpoint = 0;
    // Child index at which the player's row goes back into the list.
    int32_t siblingIndex = 0;
    // 1-based index of the row the scroll brings into view.
    int32_t rankingSnapPoint = 0;
    int32_t targetRank = 0;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> playerPositionRect;
    std::vector<std::string> userNameList;
    bool isAnimationStarted = false;

  public:
    // Splits a names text at every line feed; empty entries count and carriage returns stay.
    static std::vector<std::string> SplitNames(const std::string& text);
    // The player's row (absent when no row holds the stored rank).
    const engine::Ref<engine::RectTransform>& PlayerRow() const { return playerPositionRect; }
    // A row's rank text.
    engine::Text& RankText(engine::Transform& row) const;

    void Start() override;
    void Update() override;

  private:
    void GenerateUsers(int32_t count);
    void DoAnimate();
    engine::Routine StartDelayTweening();
    void SetRanking();
    void DoScroll();
    void ResetTo();
    void ResetCallBack();
    static void callbackTest(int32_t value, engine::Text& text);

    // Where the climb lands in the list: 50 - nextPosition for a climb, 49 + |nextPosition| for a fall.
    int32_t PlaceAfterClimb() const;
    engine::Text& NameText(engine::Transform& row) const;

    // The count's current value between its updates.
    int32_t _shownRank = 0;

    // Puts the real neighbours on the rows, once, when the leaderboard has the player's standing.
    void ShowLeaderboardStanding();
    bool _standingShown = false;
};
