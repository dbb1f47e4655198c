#include "scenes/race_hud.h"

#include "scenes/ui_style.h"

namespace scenes {

using namespace engine;
using namespace ui;

namespace {
// Below the bar to the finish that runs under the top band.
constexpr Vec2 kPlacePos{-layout::kMargin, -(layout::kTopBarHeight + 60.0f)};
constexpr Vec2 kPlaceSize{360.0f, 90.0f};
}  // namespace

Ref<RacePlaceLabel> AddRacePlace(Transform& hud, int32_t racers) {
    Ref<Text> text = Label("RacePlace", hud, anchor::kTopRight, kPlacePos, kPlaceSize, "", font::kHeading,
                           palette::kText, TextAnchor::MiddleRight);
    auto label = text->gameObject().AddComponent<RacePlaceLabel>();
    label->text = text;
    label->racers = racers;
    return label;
}

}  // namespace scenes
