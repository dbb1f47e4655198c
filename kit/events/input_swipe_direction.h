// Direction of a recognised swipe.
#pragma once

#include <cstdint>

enum class InputSwipeDirection : int32_t {
    None = 0,
    Right = 1,
    Left = 2,
    Up = 3,
    Down = 4,
};
