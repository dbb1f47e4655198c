/*
 * Builds the results card from the outside in: heading, scroll view, clipping viewport, the stack
 * that holds the rows, and the scrollbar. The pieces are then wired to the scroll view and to the
 * ladder component, which gets the row template and the name list. The leaderboard is a pointer
 * shared by the whole module and read while a panel is built, so it has to be set before that.
 * When it is set, the card also gets a button with the player's name, and a click on it calls
 * NextName.
 */
#include "scenes/rank_panel.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/ui_objects.h"
#include "platform/ui/vertical_layout_group.h"
#include "replay/marks/presentation_only.h"
#include "scenes/ui_style.h"
#include "ui/player_name_control.h"

namespace scenes {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using namespace ui;

namespace {

// Returns a reference to the static pointer, so the setter can assign through the call. The
// leaderboard is not owned here: it must outlive every panel built with it, as the name control
// keeps its address.
Leaderboard*& LeaderboardForLadders() {
    static Leaderboard* leaderboard = nullptr;
    return leaderboard;
}

// The name sits at the card's foot. It is drawn only (a recorded run's state leaves it out), and it
// is on the results panel, which shows after a recorded level run has ended.
void AddPlayerName(Transform& card, Leaderboard& leaderboard,
                   std::shared_ptr<const engine::TextAsset> names) {
    // Filled by MakeButton through its last argument; the control needs the button's text as well
    // as its click.
    engine::Ref<engine::Text> caption;
    auto button = MakeButton("PlayerName", card, anchor::kBottom, layout::kPlayerNamePos,
                             layout::kPlayerNameSize, "", palette::kQuietButton, font::kSmall, &caption);
    auto control = button->gameObject().AddComponent<PlayerNameControl>();
    control->caption = caption;
    control->namesList = std::move(names);
    control->leaderboard = &leaderboard;
    button->onClick.AddListener(Calls(control, &PlayerNameControl::NextName));
    replay::PresentationOnly::MarkTree(button->gameObject());
}

}  // namespace

// A panel that is already built keeps the pointer it was given.
void SetLeaderboard(Leaderboard* leaderboard) {
    LeaderboardForLadders() = leaderboard;
}

engine::PrefabRef MakeRankRow() {
    return engine::MakePrefab("RankBar", [] {
        auto row = GameObject::Create("RankBar");
        auto rect = row->AddComponent<engine::RectTransform>();
        rect->sizeDelta = {800.0f, layout::kRankRowHeight};
        auto image = row->AddComponent<engine::Image>();
        image->color = palette::kRankRow;
        image->sprite = kRounded;
        // The row takes no pointer hits, so a drag that starts on it reaches the scroll view
        // behind.
        image->raycastTarget = false;
        Transform& r = row->transform();
        // Must be created before the name group, because the child order is part of the row's
        // layout.
        auto badge =
            Box("Rank Bg", r, anchor::kLeft, {8.0f, 0.0f},
                {layout::kRankBadgeWidth, layout::kRankRowHeight - 16.0f}, palette::kRankBadge, kRounded);
        Label("txtRank", badge->transform(), anchor::kStretch, {0, 0}, {0, 0}, "0", layout::kRankRowFont,
              palette::kRankText)
            ->fitToBox = true;
        // The group is narrowed by nameLeft + 20 and its centre moved right by half of nameLeft,
        // which leaves nameLeft + 10 free at the left and 10 at the right. With a badge 100 wide,
        // nameLeft is 140 and the name runs from 150 to 790 in a row of 800.
        const float nameLeft = layout::kRankBadgeWidth + 40.0f;
        auto name = Group("Name", r, anchor::kStretch, {nameLeft * 0.5f, 0.0f}, {-nameLeft - 20.0f, 0.0f});
        Label("Text", name->transform(), anchor::kStretch, {0, 0}, {0, 0}, "", layout::kRankRowFont,
              palette::kRankText, engine::TextAnchor::MiddleLeft);
        return row;
    });
}

RankPanel BuildRankPanel(Transform& parent, engine::Vec2 position, engine::Vec2 size,
                         std::shared_ptr<const engine::TextAsset> names) {
    RankPanel out;
    auto card = Box("RankPanel", parent, anchor::kTop, position, size, palette::kPanel, kRounded);
    // The popped-out row moves onto the card: it never draws past the card's edge.
    card->gameObject().AddComponent<engine::RectMask2D>();
    Transform& c = card->transform();
    // Created before the scroll view, which has to be the card's second child.
    Label("Heading", c, anchor::kTop, layout::kRankHeadingPos, layout::kRankHeadingSize, "YOUR RANK",
          font::kHeading, palette::kHeading);

    // The scroll view catches drags anywhere on it; its viewport clips the rows.
    auto view = Box("ScrollView", c, anchor::kStretch, layout::kRankViewPos, layout::kRankViewInset,
                    engine::Rgba::Clear(), "", true);
    out.scrollView = view->gameObject().AddComponent<engine::ScrollRect>();
    const float bar = layout::kRankScrollbarWidth;
    // Centred in the view, so that its local position is zero and a snapped row lands in its middle;
    // the scrollbar sits in the margin on the right. As wide as a row.
    const float viewWidth = layout::kRankPanelSize.x + layout::kRankViewInset.x;
    // The stretch size is a difference from the parent's width: for a view of 900 and a row of 800
    // it is -100, leaving 50 on each side. The view's width comes from layout::kRankPanelSize and
    // not from `size`, so the result is exactly one row wide when size.x equals that constant.
    out.viewport = Group("Viewport", view->transform(), anchor::kStretch, {0, 0},
                         {layout::kRankRowWidth - viewWidth, 0});
    out.viewport->gameObject().AddComponent<engine::RectMask2D>();
    // Anchored and pivoted at the viewport's top edge, so the stack grows downwards as its height
    // follows its rows.
    out.content = Group("Content", out.viewport->transform(), {{0, 1}, {1, 1}, {0.5f, 1}}, {0, 0}, {0, 0});
    auto stack = out.content->gameObject().AddComponent<engine::VerticalLayoutGroup>();
    stack->spacing = layout::kRankRowSpacing;
    stack->fitHeightToChildren = true;

    auto track = Box("Scrollbar", view->transform(), {{1, 0}, {1, 1}, {1, 0.5f}}, {0, 0}, {bar, 0},
                     palette::kBarTrack, kRounded);
    out.scrollbar = track->gameObject().AddComponent<engine::Scrollbar>();
    out.scrollbar->handleRect =
        Box("Handle", track->transform(), anchor::kStretch, {0, 0}, {0, 0}, palette::kScrollHandle, kRounded)
            ->rectTransform();
    out.scrollView->content = out.content;
    out.scrollView->viewport = out.viewport;
    out.scrollView->verticalScrollbar = out.scrollbar;

    out.ladder = card->gameObject().AddComponent<RankAnimationController>();
    out.ladder->rankBarPrefab = MakeRankRow();
    out.ladder->content = out.content;
    out.ladder->VerticalScrollBar = track->gameObject().SelfRef();
    out.ladder->namesList = names;
    out.ladder->leaderboard = LeaderboardForLadders();
    // The ladder has taken its copy of `names` above; the move here must stay the last use.
    if (Leaderboard* leaderboard = LeaderboardForLadders()) AddPlayerName(c, *leaderboard, std::move(names));
    out.panel = card->gameObject().SelfRef();
    return out;
}

}  // namespace scenes
