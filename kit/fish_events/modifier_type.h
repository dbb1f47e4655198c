// The kinds of pick-up.
#pragma once

#include <cstdint>

enum class ModifierType : int32_t {
    freezScreen = 0,
    invertControls = 1,
    deformer = 2,
    speedUp = 3,
    sheild = 4,
    sizedUp = 5,
};
