/*
 * Adds a label for the player's place to the HUD and, when a win card is passed, a second one on a
 * gold ribbon at that card's top. A single RacePlaceLabel holds both texts and the number of
 * racers.
 */
#include "scenes/race_hud.h"

#include "replay/marks/presentation_only.h"
#include "scenes/ui_style.h"

namespace scenes {

using namespace engine;
using namespace ui;

namespace {
// Below the bar to the finish that runs under the top band.
constexpr Vec2 kPlacePos{-layout::kMargin, -(layout::kTopBarHeight + 60.0f)};
constexpr Vec2 kPlaceSize{360.0f, 90.0f};
// A gold ribbon across the top edge of the win card.
constexpr Vec2 kWinPlacePos{0.0f, 55.0f};
constexpr Vec2 kWinPlaceSize{420.0f, 100.0f};
constexpr Rgba kRibbon{1.00f, 0.72f, 0.15f, 1.0f};
constexpr Rgba kRibbonText{0.25f, 0.10f, 0.02f, 1.0f};
}  // namespace

Ref<RacePlaceLabel> AddRacePlace(Transform& hud, int32_t racers, Transform* winCard) {
    Ref<Text> text = Label("RacePlace", hud, anchor::kTopRight, kPlacePos, kPlaceSize, "", font::kHeading,
                           palette::kText, TextAnchor::MiddleRight);
    text->fitToBox = true;
    auto label = text->gameObject().AddComponent<RacePlaceLabel>();
    label->text = text;
    label->racers = racers;
    if (winCard) {
        auto ribbon = Box("WinPlace", *winCard, anchor::kTop, kWinPlacePos, kWinPlaceSize, kRibbon, kRounded);
        // With stretch anchors the size is added to the parent's, so 420 - 40 leaves the text 380
        // wide.
        label->winText = Label("Place", ribbon->transform(), anchor::kStretch, {0, 0}, {-40, 0}, "",
                               font::kHeading, kRibbonText);
        label->winText->fitToBox = true;
        // Comes after the label is added, so that the mark covers the text too.
        replay::PresentationOnly::MarkTree(ribbon->gameObject());
    }
    return label;
}

}  // namespace scenes
