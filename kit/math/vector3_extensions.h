// Operations on world vectors and sequences of world points.
#pragma once

#include <span>

#include "kit/math/bounds.h"
#include "platform/math/vec.h"

struct Vector3Extensions {
    // Drops the height: (x, y, z) -> (x, z).
    static constexpr engine::Vec2 XZ(engine::Vec3 v) { return {v.x, v.z}; }

    static constexpr engine::Vec3 SetX(engine::Vec3 v, float x) { return {x, v.y, v.z}; }
    static constexpr engine::Vec3 SetY(engine::Vec3 v, float y) { return {v.x, y, v.z}; }
    static constexpr engine::Vec3 SetZ(engine::Vec3 v, float z) { return {v.x, v.y, z}; }

    static engine::Vec3 Abs(engine::Vec3 v);
    // The largest absolute component.
    static float Max(engine::Vec3 v);

    // The box around the points. An empty sequence gives a box with non-finite centre and size.
    static Bounds GetBounds(std::span<const engine::Vec3> points);
    // The mean of the points; zero for an empty sequence.
    static engine::Vec3 GetCenter(std::span<const engine::Vec3> points);
    // Length of the polyline through the points in order. Throws std::logic_error when empty.
    static float GetTotalLength(std::span<const engine::Vec3> points);
};
