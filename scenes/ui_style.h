// The menus' look and layout in one place: the underwater palette, text sizes, the placement of every
// panel on the 1080 x 1920 portrait reference screen, and small builders for the styled elements.
//
// Conventions: positions are canvas units from an anchor of the parent's rectangle (origin
// bottom-left, y up). Only controls catch the pointer; labels, icons and panel backgrounds are no
// raycast targets, so a finger anywhere else reaches the input surface behind the menus. Modal panels
// (win, lose, pause and the like) sit on a full-screen backdrop that does catch the pointer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/math/vec.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace scenes::ui {

using engine::Rgba;
using engine::Vec2;

// Deep water panels, bright sunlit controls, white text.
namespace palette {
inline constexpr Rgba kPanel{0.03f, 0.13f, 0.33f, 0.90f};
inline constexpr Rgba kPanelEdge{0.20f, 0.55f, 0.85f, 0.85f};
inline constexpr Rgba kBackdrop{0.00f, 0.04f, 0.12f, 0.62f};
inline constexpr Rgba kTopBar{0.02f, 0.12f, 0.30f, 0.50f};
inline constexpr Rgba kUpgradeCard{0.05f, 0.22f, 0.48f, 0.92f};
inline constexpr Rgba kPlay{1.00f, 0.62f, 0.08f, 1.0f};
inline constexpr Rgba kUpgradeButton{0.10f, 0.72f, 0.62f, 1.0f};
inline constexpr Rgba kQuietButton{0.18f, 0.40f, 0.72f, 1.0f};
inline constexpr Rgba kPauseButton{0.05f, 0.20f, 0.45f, 0.80f};
inline constexpr Rgba kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Rgba kSoftText{0.78f, 0.90f, 1.00f, 1.0f};
inline constexpr Rgba kHeading{1.00f, 0.87f, 0.25f, 1.0f};
inline constexpr Rgba kWarning{1.00f, 0.45f, 0.42f, 1.0f};
inline constexpr Rgba kGameOverBanner{0.80f, 0.16f, 0.24f, 0.88f};
inline constexpr Rgba kLossFlash{1.00f, 0.12f, 0.10f, 0.0f};
inline constexpr Rgba kDiamond{0.45f, 0.92f, 1.00f, 1.0f};
inline constexpr Rgba kBarTrack{0.00f, 0.05f, 0.15f, 0.78f};
inline constexpr Rgba kHealth{0.30f, 0.90f, 0.48f, 1.0f};
inline constexpr Rgba kHealthLow{1.00f, 0.35f, 0.30f, 1.0f};
inline constexpr Rgba kHealthMid{1.00f, 0.82f, 0.25f, 1.0f};
inline constexpr Rgba kMultiplierFill{1.00f, 0.75f, 0.20f, 1.0f};
inline constexpr Rgba kIce{0.72f, 0.93f, 1.00f, 0.40f};
// A light tint: the loader scene's fish show through it.
inline constexpr Rgba kSplash{0.02f, 0.16f, 0.38f, 0.30f};
inline constexpr Rgba kSunlitWater{0.10f, 0.45f, 0.75f, 0.14f};
// Rank ladder rows: pale rows with a lighter badge and dark text, so the player's warm row reads too.
inline constexpr Rgba kRankRow{0.80f, 0.91f, 1.00f, 1.0f};
inline constexpr Rgba kRankBadge{0.93f, 0.97f, 1.00f, 1.0f};
inline constexpr Rgba kRankText{0.04f, 0.13f, 0.32f, 1.0f};
inline constexpr Rgba kScrollHandle{0.55f, 0.80f, 1.00f, 0.95f};
// Shop: the card of a character not yet unlocked, and the caption under an owned one.
inline constexpr Rgba kCharacterCard{0.06f, 0.25f, 0.52f, 0.95f};
// Opaque: the shop's board covers the upgrade panel it sits over.
inline constexpr Rgba kShopBoard{0.03f, 0.13f, 0.33f, 1.0f};
inline constexpr Rgba kOwned{0.45f, 0.95f, 0.55f, 1.0f};
}  // namespace palette

// Text sizes in canvas units (the reference screen is 1080 wide).
namespace font {
inline constexpr int32_t kLogo = 150;
inline constexpr int32_t kTitle = 88;
inline constexpr int32_t kHeading = 60;
inline constexpr int32_t kBody = 46;
inline constexpr int32_t kSmall = 38;
inline constexpr int32_t kButton = 58;
inline constexpr int32_t kPlay = 100;
inline constexpr int32_t kBig = 110;
}  // namespace font

// Where a rectangle hangs in its parent: the anchor point(s) and its own pivot.
struct Anchor {
    Vec2 min;
    Vec2 max;
    Vec2 pivot;
};
namespace anchor {
inline constexpr Anchor kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}};
inline constexpr Anchor kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
inline constexpr Anchor kTop{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
inline constexpr Anchor kTopLeft{{0, 1}, {0, 1}, {0, 1}};
inline constexpr Anchor kTopRight{{1, 1}, {1, 1}, {1, 1}};
inline constexpr Anchor kBottom{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
inline constexpr Anchor kTopBand{{0, 1}, {1, 1}, {0.5f, 1}};
inline constexpr Anchor kBottomBand{{0, 0}, {1, 0}, {0.5f, 0}};
inline constexpr Anchor kLeft{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
inline constexpr Anchor kRight{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
}  // namespace anchor

// Placement of every part of the menus. A position is the pivot's offset from the anchor; a size on
// a stretched axis is added to the parent's span (0 fills it).
namespace layout {
// Screen edges kept clear of controls (rounded corners, notches).
inline constexpr float kMargin = 40.0f;

// HUD: one band at the top of the screen; everything below it is free for steering.
inline constexpr float kTopBarHeight = 250.0f;
inline constexpr Vec2 kBalancePos{kMargin, -kMargin};
inline constexpr Vec2 kBalanceSize{280.0f, 100.0f};
inline constexpr Vec2 kHudLevelPos{0.0f, -38.0f};
inline constexpr Vec2 kHudLevelSize{420.0f, 80.0f};
inline constexpr Vec2 kHealthBarPos{0.0f, -145.0f};
inline constexpr Vec2 kHealthBarSize{600.0f, 56.0f};
inline constexpr Vec2 kPausePos{-kMargin, -kMargin};
inline constexpr Vec2 kPauseSize{130.0f, 130.0f};

// Title: name, level and balance at the top; the card button opposite the balance.
inline constexpr Vec2 kLogoPos{0.0f, -230.0f};
inline constexpr Vec2 kLogoSize{1000.0f, 180.0f};
inline constexpr Vec2 kTitleLevelPos{0.0f, -410.0f};
inline constexpr Vec2 kTitleLevelSize{600.0f, 100.0f};
inline constexpr Vec2 kCardButtonPos{-kMargin, -kMargin};
inline constexpr Vec2 kCardButtonSize{220.0f, 100.0f};
inline constexpr Vec2 kStartSliderPos{0.0f, 900.0f};
inline constexpr Vec2 kStartSliderSize{700.0f, 90.0f};

// Upgrade panel: a band along the bottom, three upgrade cards above the PLAY button. It takes the
// bottom 35 % of the screen, so the fish waiting on the track above it stays in full view.
inline constexpr float kUpgradePanelHeight = 680.0f;
inline constexpr Vec2 kPlayPos{0.0f, 50.0f};
inline constexpr Vec2 kPlaySize{600.0f, 160.0f};
inline constexpr Vec2 kUpgradeBoardPos{0.0f, 240.0f};
inline constexpr Vec2 kUpgradeBoardSize{1000.0f, 410.0f};
inline constexpr Vec2 kUpgradeHeadingPos{0.0f, -18.0f};
inline constexpr Vec2 kUpgradeHeadingSize{900.0f, 64.0f};
inline constexpr float kUpgradeCardSpacing = 320.0f;
inline constexpr float kUpgradeCardY = -32.0f;
inline constexpr Vec2 kUpgradeCardSize{300.0f, 300.0f};
inline constexpr Vec2 kUpgradeNamePos{0.0f, -15.0f};
inline constexpr Vec2 kUpgradeLevelPos{0.0f, -75.0f};
inline constexpr Vec2 kUpgradeTextSize{280.0f, 60.0f};
inline constexpr Vec2 kUpgradeButtonPos{0.0f, 18.0f};
inline constexpr Vec2 kUpgradeButtonSize{260.0f, 112.0f};

// Modal panels: a card in the middle of a dimmed screen.
inline constexpr Vec2 kModalCardSize{920.0f, 1100.0f};
inline constexpr Vec2 kSmallModalCardSize{880.0f, 640.0f};
inline constexpr Vec2 kModalTitlePos{0.0f, -50.0f};
inline constexpr Vec2 kModalTitleSize{860.0f, 110.0f};
inline constexpr Vec2 kModalTextPos{0.0f, -190.0f};
inline constexpr Vec2 kModalTextSize{800.0f, 160.0f};
inline constexpr Vec2 kWideButtonSize{620.0f, 140.0f};
inline constexpr float kButtonGap = 170.0f;
inline constexpr float kFirstButtonY = 60.0f;

// Win panel's reward block (inside the modal card, from its centre).
inline constexpr Vec2 kNextTextPos{0.0f, 330.0f};
inline constexpr Vec2 kEarnedLabelPos{0.0f, 270.0f};
inline constexpr Vec2 kEarnedPos{0.0f, 160.0f};
inline constexpr Vec2 kEarnedSize{420.0f, 120.0f};
inline constexpr Vec2 kMultiplierSliderPos{-60.0f, 40.0f};
inline constexpr Vec2 kMultiplierSliderSize{640.0f, 70.0f};
inline constexpr Vec2 kMultiplierTextPos{360.0f, 40.0f};
inline constexpr Vec2 kMultiplierTextSize{160.0f, 80.0f};
inline constexpr Vec2 kTotalPos{0.0f, -80.0f};
inline constexpr Vec2 kRewardButtonPos{0.0f, -240.0f};
inline constexpr Vec2 kNoThanksPos{0.0f, -410.0f};
inline constexpr Vec2 kNoThanksSize{460.0f, 110.0f};
inline constexpr Vec2 kRowSize{800.0f, 80.0f};
inline constexpr float kMultiplierSweepSeconds = 1.6f;

// Pause panel: four stacked buttons under the title.
inline constexpr Vec2 kPauseCardSize{880.0f, 960.0f};

// Lose panel: why the run ended, under the title, and a hint under that.
inline constexpr Vec2 kLoseReasonPos{0.0f, -160.0f};
inline constexpr Vec2 kLoseReasonSize{840.0f, 110.0f};
inline constexpr Vec2 kLoseHintPos{0.0f, -280.0f};
inline constexpr Vec2 kLoseHintSize{800.0f, 110.0f};

// Game-over banner across the upper screen, above the lose panel's card.
inline constexpr Vec2 kGameOverBannerPos{0.0f, -160.0f};
inline constexpr float kGameOverBannerHeight = 220.0f;

// Results panel with the rank ladder, above the win panel's card (which moves down to make room).
inline constexpr Vec2 kRankPanelPos{0.0f, -30.0f};
inline constexpr Vec2 kRankPanelSize{920.0f, 650.0f};
inline constexpr Vec2 kRankHeadingPos{0.0f, -16.0f};
inline constexpr Vec2 kRankHeadingSize{860.0f, 80.0f};
// The scroll view fills the card below the heading.
inline constexpr Vec2 kRankViewPos{0.0f, -20.0f};
inline constexpr Vec2 kRankViewInset{-40.0f, -140.0f};
// With a leaderboard, the player's name at the foot of the rank card.
inline constexpr Vec2 kPlayerNamePos{0.0f, 3.0f};
inline constexpr Vec2 kPlayerNameSize{600.0f, 44.0f};
// The rows' width: the player's row, popped out at 1.2 times its width, stays inside the card (which
// clips it, too).
inline constexpr float kRankRowWidth = 730.0f;
inline constexpr float kRankScrollbarWidth = 18.0f;
inline constexpr float kRankRowHeight = 100.0f;
inline constexpr float kRankRowSpacing = 8.0f;
inline constexpr float kRankBadgeWidth = 230.0f;
inline constexpr int32_t kRankRowFont = 46;
inline constexpr Vec2 kWinCardWithLadderPos{0.0f, -300.0f};
// The ladder's pause before the pop and its count, so the climb ends before the reward panel moves on.
inline constexpr float kLadderStartDelaySeconds = 0.5f;
inline constexpr float kLadderCountSeconds = 1.2f;

// Shop: the selection board along the bottom (where the upgrade panel is), the arrows either side
// of the fish above it; the card panel's four character cards in two rows.
inline constexpr Vec2 kShopBoardPos{0.0f, 40.0f};
inline constexpr Vec2 kShopBoardSize{1000.0f, 620.0f};
inline constexpr Vec2 kShopHeadingPos{0.0f, -20.0f};
inline constexpr Vec2 kShopFormNamePos{0.0f, -100.0f};
inline constexpr Vec2 kShopFormStatusPos{0.0f, -170.0f};
inline constexpr Vec2 kShopTextSize{900.0f, 70.0f};
inline constexpr Vec2 kShopActionPos{0.0f, -10.0f};
inline constexpr Vec2 kShopFooterPos{250.0f, 40.0f};
inline constexpr Vec2 kShopFooterSize{420.0f, 120.0f};
// Level with the waiting fish, a little below the middle of the screen.
inline constexpr Vec2 kShopArrowPos{kMargin, -190.0f};
inline constexpr Vec2 kShopArrowSize{150.0f, 190.0f};
inline constexpr Vec2 kCardPanelSize{920.0f, 1400.0f};
inline constexpr Vec2 kCharacterCardSize{400.0f, 400.0f};
inline constexpr Vec2 kCharacterCardSpacing{430.0f, 430.0f};
inline constexpr float kCharacterGridY = 40.0f;
inline constexpr Vec2 kCharacterNamePos{0.0f, -18.0f};
inline constexpr Vec2 kCharacterNameSize{380.0f, 60.0f};
inline constexpr Vec2 kCharacterPortraitPos{0.0f, 15.0f};
inline constexpr float kCharacterPortraitScale = 0.7f;
inline constexpr Vec2 kCharacterButtonPos{0.0f, 18.0f};
inline constexpr Vec2 kCharacterButtonSize{340.0f, 96.0f};

// Loader splash.
// Name and tagline above the middle of the screen, where the loader scene shows its fish.
inline constexpr Vec2 kSplashLogoPos{0.0f, -360.0f};
inline constexpr Vec2 kSplashTaglinePos{0.0f, -540.0f};
// Sunlight fading with depth: overlapping bands from the top, each adding a little light.
inline constexpr float kSplashSunlitBands[] = {1100.0f, 850.0f, 600.0f, 350.0f};
inline constexpr Vec2 kSplashLoadingPos{0.0f, 380.0f};
inline constexpr Vec2 kSplashLoadingBarPos{0.0f, 320.0f};
inline constexpr Vec2 kSplashLoadingBarSize{560.0f, 36.0f};
inline constexpr Vec2 kSplashBalancePos{0.0f, 180.0f};
}  // namespace layout

// Click listeners. They hold their target weakly: the menu components' fields already point at the
// buttons, so a strong hold would keep both alive in a cycle after their scene has gone.
template <class T>
std::function<void()> Calls(const engine::Ref<T>& target, void (T::*method)()) {
    std::weak_ptr<T> weak = target.Shared();
    return [weak, method] {
        // Through a Ref, so that a target destroyed with its scene gives the usual clear error.
        if (auto held = weak.lock()) ((*engine::Ref<T>(std::move(held))).*method)();
    };
}
std::function<void()> Shows(const engine::Ref<engine::GameObject>& panel, bool active);
// Every button under `root` (shown or not) clicks when pressed, through one audio source on `root`.
void AddClickSounds(engine::GameObject& root);

// Sprite names the renderer draws as rounded rectangles (an empty sprite draws a sharp one).
inline constexpr const char* kRounded = "rounded";

// Places a rectangle: anchors and pivot, size, then the pivot's offset from the anchors.
void Place(engine::RectTransform& rect, const Anchor& anchor, Vec2 position, Vec2 size);

// An empty rectangle (a holder for other elements).
engine::Ref<engine::RectTransform> Group(std::string name, engine::Transform& parent, const Anchor& anchor,
                                         Vec2 position, Vec2 size);
// A coloured rectangle; rounded cards use kRounded.
engine::Ref<engine::Image> Box(std::string name, engine::Transform& parent, const Anchor& anchor,
                               Vec2 position, Vec2 size, Rgba colour, const char* sprite = "",
                               bool catchesPointer = false);
engine::Ref<engine::Text> Label(std::string name, engine::Transform& parent, const Anchor& anchor,
                                Vec2 position, Vec2 size, std::string text, int32_t fontSize,
                                Rgba colour = palette::kText,
                                engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A rounded button with a centred caption (returned through `caption` when asked).
engine::Ref<engine::Button> MakeButton(std::string name, engine::Transform& parent, const Anchor& anchor,
                                       Vec2 position, Vec2 size, std::string caption, Rgba colour,
                                       int32_t fontSize = font::kButton,
                                       engine::Ref<engine::Text>* captionText = nullptr);
// The diamond icon: a small square turned on its corner.
engine::Ref<engine::Image> DiamondIcon(engine::Transform& parent, const Anchor& anchor, Vec2 position,
                                       float size);
// A diamond icon with a number beside it; returns the number's text, which keeps to one line in its
// place (smaller type for a long number).
engine::Ref<engine::Text> Balance(std::string name, engine::Transform& parent, const Anchor& anchor,
                                  Vec2 position, Vec2 size, int32_t fontSize);

// A horizontal bar: track, fill and optional handle, driven by a slider on the track's object. The
// slider takes no input unless asked to.
struct Bar {
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Image> fill;
};
Bar MakeBar(std::string name, engine::Transform& parent, const Anchor& anchor, Vec2 position, Vec2 size,
            Rgba fillColour, bool withHandle = false, bool interactive = false);

// A modal panel: a full-screen backdrop that catches the pointer, a rounded card in the middle and
// its title. Built inactive unless told otherwise.
struct Modal {
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::RectTransform> card;
    engine::Ref<engine::Text> title;
};
Modal MakeModal(std::string name, engine::Transform& parent, Vec2 cardSize, std::string title,
                Rgba titleColour = palette::kHeading, bool active = false);
// A line of text under a modal card's title.
engine::Ref<engine::Text> ModalText(const Modal& modal, std::string text);
// A wide button in a modal card, `row` 0 at the bottom of the card.
engine::Ref<engine::Button> ModalButton(const Modal& modal, std::string name, int row, std::string caption,
                                        Rgba colour);

}  // namespace scenes::ui
