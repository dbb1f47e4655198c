// The results panel with the rank ladder: a card with its heading (child 0) and the scroll view
// (child 1: a clipping viewport over the rows, a scrollbar at its right edge), the row template and
// the ladder component that fills and animates it when the panel is first shown.
#pragma once

#include <memory>

#include "game/hub/leaderboard.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/text_asset.h"
#include "platform/core/transform.h"
#include "platform/math/vec.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "ui/rank_animation_controller.h"

namespace scenes {

struct RankPanel {
    engine::Ref<engine::GameObject> panel;
    engine::Ref<RankAnimationController> ladder;
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::RectTransform> viewport;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::Scrollbar> scrollbar;
};

// One ladder row: the row's image; child 0 "Rank Bg" (image) with the rank text "txtRank"; child 1
// "Name" with the name text.
engine::PrefabRef MakeRankRow();

// The leaderboard that ladders built from now on climb in, with the player's name under them; null
// (the default) keeps the generated ladder and no name.
void SetLeaderboard(Leaderboard* leaderboard);

// Hangs from the top of `parent`, `size` in canvas units. The ladder keeps its own timing defaults.
RankPanel BuildRankPanel(engine::Transform& parent, engine::Vec2 position, engine::Vec2 size,
                         std::shared_ptr<const engine::TextAsset> names);

}  // namespace scenes
