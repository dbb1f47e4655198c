// A racer's body state.
#pragma once

#include <cstdint>

enum class KxPlayerState : int32_t {
    Voxel = 0,  // raised, gravity off
    Solid = 1,  // on the ground
};
