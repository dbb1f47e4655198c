#include "ui/rank_animation_controller.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>

#include "platform/core/objects.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/random/random.h"
#include "platform/settings/settings.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "ui/neighbour_ladder.h"
#include "ui/number_text.h"
#include "ui/scroll_rect_extensions.h"
#include "ui/ui_manager.h"

namespace Log = engine::Log;
using engine::Settings;
using engine::Transform;

namespace {

constexpr int32_t kFirstShowingPosition = 9970;
// Rows above the player's on the first showing: the player's row is the 51st.
constexpr int32_t kRowsAbovePlayer = 50;
constexpr float kScrollbarMiddle = 0.5f;
constexpr float kScrollbarAfterClimb = 0.55f;
constexpr float kPopSeconds = 1.0f;
constexpr float kScrollSeconds = 3.0f;
constexpr float kShrinkSeconds = 1.0f;
// How long the ladder waits past its start delay for the leaderboard's answer (the panel moves on to the
// next level a second later), and how often it looks.
constexpr float kMostStandingWaitSeconds = 1.0f;
constexpr float kStandingPollSeconds = 0.1f;
// SetRanking overwrites z with popAnimTime, so only x and y take effect from here.
const engine::Vec3 kPopScaleXY{1.2f, 1.3f, 0.0f};

engine::Rgba Rgba8(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

// Ranks stop at the ends of the 32-bit range: a damaged stored rank near them neither overflows
// nor wraps to the other end.
int32_t Minus(int32_t a, int32_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) - b, INT32_MIN, INT32_MAX));
}

}  // namespace

std::vector<std::string> RankAnimationController::SplitNames(const std::string& text) {
    std::vector<std::string> names;
    size_t from = 0;
    for (size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', from)) {
        names.push_back(text.substr(from, lf - from));
        from = lf + 1;
    }
    // The remainder is added even when empty, so "A\nB\n" gives three names and the result holds
    // at least one. GenerateUsers relies on that when it draws from the list.
    names.push_back(text.substr(from));
    return names;
}

void RankAnimationController::Start() {
    uman = engine::FindObjectOfType<UIManager>();
    currentPosition = Settings::GetInt("CurrentPosition", kFirstShowingPosition);
    nextPosition = uman->rankIncreament;
    Log::Info("Next Position : " + std::to_string(nextPosition));
    // Stored before any animation: leaving the panel early keeps the climb.
    Settings::SetInt("CurrentPosition", Minus(currentPosition, nextPosition));
    scrollRect = transform().GetChild(1).gameObject().GetComponent<engine::ScrollRect>();
    isIncrees = currentPosition < nextPosition;
    for (std::string& name : SplitNames(namesList ? namesList->text : std::string()))
        userNameList.push_back(std::move(name));
    GenerateUsers(totleUsers);
    ShowLeaderboardStanding();
    DoAnimate();
}

void RankAnimationController::Update() {
    // Until the delayed start fires, the list stays at its middle whatever moves it.
    if (isAnimationStarted) return;
    const engine::Ref<engine::Scrollbar>& bar = scrollRect->verticalScrollbar;
    if (bar && bar->value() != kScrollbarMiddle) bar->SetValue(kScrollbarMiddle);
}

engine::Text& RankAnimationController::RankText(Transform& row) const {
    return *row.GetChild(0).GetChild(0).gameObject().GetComponent<engine::Text>();
}

engine::Text& RankAnimationController::NameText(Transform& row) const {
    return *row.GetChild(1).GetChild(0).gameObject().GetComponent<engine::Text>();
}

void RankAnimationController::GenerateUsers(int32_t count) {
    const int32_t first = currentPosition < kRowsAbovePlayer ? 0 : Minus(currentPosition, totleUsers / 2);
    for (int32_t j = 0; j < count; ++j) {
        const int32_t rank = engine::mathf::SaturatingAdd(first, j);
        engine::Ref<engine::GameObject> row = engine::Instantiate(*rankBarPrefab, &content->transform());
        Transform& t = row->transform();
        t.SetLocalScale({1.0f, 1.0f, 1.0f});
        // Past the largest rank the numbers stop there; the player's row is the first of them.
        if (rank == currentPosition && !playerPositionRect) {
            t.GetChild(0).gameObject().GetComponent<engine::Image>()->color = Rgba8(255, 238, 204, 255);
            row->GetComponent<engine::Image>()->color = Rgba8(255, 179, 43, 255);
            RankText(t).text = std::to_string(rank);
            NameText(t).text = "YOU";
            playerPositionRect = row->GetComponent<engine::RectTransform>();
        } else {
            RankText(t).text = std::to_string(rank);
            const int pick = engine::Random::Range(0, static_cast<int>(userNameList.size()));
            NameText(t).text = userNameList.at(static_cast<size_t>(pick));
        }
        row->name = std::to_string(j);
    }
    if (VerticalScrollBar) VerticalScrollBar->GetComponent<engine::Scrollbar>()->SetValue(kScrollbarMiddle);
    scrollRect->verticalScrollbar->SetValue(kScrollbarMiddle);
    Log::Info("Scroll Rect Value" + ui_text::FloatText(scrollRect->verticalScrollbar->value()));
}

void RankAnimationController::DoAnimate() {
    if (hasStartDelay)
        StartCoroutine(StartDelayTweening());
    else
        SetRanking();
}

engine::Routine RankAnimationController::StartDelayTweening() {
    co_await engine::WaitForSeconds{startDelay};
    for (float waited = 0.0f;
         leaderboard && leaderboard->AwaitingStanding() && waited < kMostStandingWaitSeconds;
         waited += kStandingPollSeconds)
        co_await engine::WaitForSeconds{kStandingPollSeconds};
    isAnimationStarted = true;
    SetRanking();
}

void RankAnimationController::SetRanking() {
    Log::Info("Set Ranking");
    ShowLeaderboardStanding();
    // A negative stored rank gives no row of the player's: the list stays as it is.
    if (!playerPositionRect) return;
    Transform& row = playerPositionRect->transform();
    Log::Info("Psition Before: " + ui_text::VectorText(row.localScale()));
    // Out of the list, where it is on screen, so that it can grow over the rows.
    row.SetParent(&transform(), true);
    Log::Info("Psition After: " + ui_text::VectorText(row.localScale()));
    engine::Vec3 pop = kPopScaleXY;
    pop.z = popAnimTime;
    engine::Tweens::Scale(row, pop, kPopSeconds).SetLink(*this).OnComplete([this] { DoScroll(); });
}

int32_t RankAnimationController::PlaceAfterClimb() const {
    const int64_t climb = nextPosition;
    // Counted from the player's old index, 50: a climb of 20 gives 30, and a climb of 60 gives
    // -10, which lies outside the list. The 64-bit arithmetic keeps llabs valid even for
    // INT32_MIN.
    const int64_t place = climb >= 0 ? 50 - climb : 49 + std::llabs(climb);
    return static_cast<int32_t>(std::clamp<int64_t>(place, INT32_MIN, INT32_MAX));
}

void RankAnimationController::DoScroll() {
    Log::Info("Do Scrolling");
    rankingSnapPoint = PlaceAfterClimb();
    Transform& list = content->transform();
    // A climb past either end of the list scrolls to the nearest row there is.
    engine::Vec2 snap{list.localPosition().x, list.localPosition().y};
    if (list.childCount() > 0) {
        const int index = std::clamp(rankingSnapPoint - 1, 0, list.childCount() - 1);
        auto child = list.GetChild(index).gameObject().GetComponent<engine::RectTransform>();
        snap = ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(*scrollRect, *child);
    }

    engine::Text& rank = RankText(playerPositionRect->transform());
    int32_t start = 0;
    std::from_chars(rank.text.data(), rank.text.data() + rank.text.size(), start);
    targetRank = Minus(currentPosition, nextPosition);
    _shownRank = start;
    engine::Ref<engine::Text> rankRef = rank.Self<engine::Text>();
    // The count runs over the climb, not over the rank itself: a float holds the few ranks climbed
    // exactly, where ranks near the ends of the int range it would round.
    engine::Tweens::ToInt([] { return 0; },
                          [this, start](int climbed) { _shownRank = Minus(start, climbed); },
                          Minus(start, targetRank), rankAnimTime)
        .SetEase(engine::Ease::InOutSine)
        .SetLink(*this)
        .OnUpdate([this, rankRef] { callbackTest(_shownRank, *rankRef); });
    engine::Tweens::LocalMove(list, {snap.x, snap.y, 0.0f}, kScrollSeconds).SetLink(*this).OnComplete([this] {
        ResetTo();
    });
}

void RankAnimationController::callbackTest(int32_t value, engine::Text& text) {
    Log::Info("Call Back Test");
    // Whole-number text: a float would round ranks beyond 2^24 on their way.
    ui_text::WriteNumber(text.text, "", value);
}

void RankAnimationController::ResetTo() {
    engine::Tweens::Scale(playerPositionRect->transform(), 1.0f, kShrinkSeconds)
        .SetLink(*this)
        .OnComplete([this] { ResetCallBack(); });
    // Applied as the shrink begins, not when it completes.
    scrollRect->verticalScrollbar->SetValue(kScrollbarAfterClimb);
}

void RankAnimationController::ResetCallBack() {
    Log::Info("Reset Call Back");
    Transform& list = content->transform();
    Transform& row = playerPositionRect->transform();
    row.SetParent(&list, true);
    // A climb past either end of the list puts the row at that end.
    siblingIndex = PlaceAfterClimb();
    row.SetSiblingIndex(siblingIndex);
    int32_t k = Minus(currentPosition, kRowsAbovePlayer);
    for (Transform* child : list.children()) {
        Transform* label = child->Find("Rank Bg/txtRank");
        if (auto text =
                label ? label->gameObject().GetComponent<engine::Text>() : engine::Ref<engine::Text>())
            text->text = std::to_string(k);
        k = engine::mathf::SaturatingAdd(k, 1);
    }
}

void RankAnimationController::ShowLeaderboardStanding() {
    const LeaderboardStanding* standing = leaderboard ? leaderboard->StandingAfterWin() : nullptr;
    if (!standing || _standingShown || !playerPositionRect) return;
    _standingShown = true;
    const NeighbourLadder ladder(*standing);
    std::string said =
        "Ladder: among the leaderboard's players, rank " + std::to_string(standing->rank) + "; above:";
    for (const std::string& name : standing->above) said += " " + name + ";";
    said += " below:";
    for (const std::string& name : standing->below) said += " " + name + ";";
    Log::Info(said);
    currentPosition = ladder.StartRank();
    nextPosition = ladder.Climb();
    isIncrees = currentPosition < nextPosition;
    Transform& list = content->transform();
    playerPositionRect->transform().SetSiblingIndex(NeighbourLadder::kPlayerRow);
    const engine::Rgba clear{0.0f, 0.0f, 0.0f, 0.0f};
    int32_t index = 0;
    for (Transform* row : list.children()) {
        const int32_t rank = Minus(currentPosition, NeighbourLadder::kPlayerRow - index);
        RankText(*row).text = std::to_string(rank);
        if (row != &playerPositionRect->transform()) {
            const NeighbourLadder::Row look = ladder.RowAt(index);
            NameText(*row).text = look.name;
            if (!look.shown) {
                // Keeps its place in the list (the climb counts rows) but shows nothing.
                row->gameObject().GetComponent<engine::Image>()->color = clear;
                row->GetChild(0).gameObject().GetComponent<engine::Image>()->color = clear;
                RankText(*row).color = clear;
                NameText(*row).color = clear;
            }
        }
        ++index;
    }
}
