// What a racer asks its character to play.
#pragma once

#include <cstdint>

enum class CharacterAnimationType : int32_t {
    None = -1,
    Idle = 0,
    Run = 1,
    Death = 2,
    Victory = 3,
    DiveStart = 4,
    DiveEnd = 5,
    Fall = 6,
};
