// What a pointer notification carries. Positions are screen pixels, origin bottom-left, y up.
#pragma once

#include "platform/math/vec.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{};
    // Movement since the previous pointer sample that was delivered (for drags: since the previous
    // drag notification, or the last sample before the drag began).
    Vec2 delta{};
    // Where the pointer went down.
    Vec2 pressPosition{};
    // True once the pointer has moved past the drag threshold.
    bool dragging = false;
};

}  // namespace engine
