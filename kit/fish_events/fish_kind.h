// The fish forms, in food-chain order: a fish eats its own kind and every smaller one.
#pragma once

#include <cstdint>

enum class FishKind : int32_t {
    nemo = 0,
    dorry = 1,
    slam = 2,
    dolphine = 3,
    shark = 4,
    whale = 5,
    sizedUp = 6,
};
