// The race's part of the HUD: the player's place among everyone racing, at the right under the top
// band and the bar to the finish ("2nd / 4"), and on the win panel's card the place it finished in
// ("1st of 4").
#pragma once

#include <cstdint>

#include "platform/core/objects.h"
#include "ui/race_place_label.h"

namespace scenes {

// `winCard` may be absent (no place on the win panel).
engine::Ref<RacePlaceLabel> AddRacePlace(engine::Transform& hud, int32_t racers,
                                         engine::Transform* winCard = nullptr);

}  // namespace scenes
