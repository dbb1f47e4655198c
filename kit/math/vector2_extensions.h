// Operations on plan points (Vec2: x sideways, y forward).
#pragma once

#include <span>

#include "platform/math/vec.h"

struct Vector2Extensions {
    // Lifts a plan point into the horizontal plane: (x, y) -> (x, 0, y).
    static constexpr engine::Vec3 XZ(engine::Vec2 v) { return {v.x, 0.0f, v.y}; }

    // Index of the element nearest to point by squared distance; ties keep the earliest index,
    // and an empty collection gives 0.
    static int GetIndexOfClosestPoint(std::span<const engine::Vec2> collection, engine::Vec2 point);
};
