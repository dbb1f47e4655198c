// One racer's standing in the race.
#pragma once

#include <cstdint>

struct PlayerRacePositionModel {
    int32_t PlayerId = 0;
    float InterpolationValue = 0.0f;  // progress as a fraction of the path
    int32_t PlayerRacePosition = 0;

    bool operator==(const PlayerRacePositionModel&) const = default;
};
