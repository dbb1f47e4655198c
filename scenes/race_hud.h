// The race's part of the HUD: the player's place among everyone racing, at the right under the top
// band and the bar to the finish ("2nd / 4").
#pragma once

#include <cstdint>

#include "platform/core/objects.h"
#include "ui/race_place_label.h"

namespace scenes {

engine::Ref<RacePlaceLabel> AddRacePlace(engine::Transform& hud, int32_t racers);

}  // namespace scenes
