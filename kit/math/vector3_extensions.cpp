/*
 * Component-wise helpers and single-pass folds over point sequences; the folds differ on an empty
 * span, giving a non-finite box, a zero centre or an exception.
 */
#include "kit/math/vector3_extensions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/math/mathf.h"

using engine::Vec3;

Vec3 Vector3Extensions::Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float Vector3Extensions::Max(Vec3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

Bounds Vector3Extensions::GetBounds(std::span<const Vec3> points) {
    constexpr float big = engine::mathf::kMaxFloat;
    // The corners start inverted so that the first ordinary point replaces both; hence the
    // separate tests below, without else.
    Vec3 min{big, big, big};
    Vec3 max{-big, -big, -big};
    for (const Vec3& p : points) {
        if (p.x < min.x) min.x = p.x;
        if (p.y < min.y) min.y = p.y;
        if (p.z < min.z) min.z = p.z;
        if (p.x > max.x) max.x = p.x;
        if (p.y > max.y) max.y = p.y;
        if (p.z > max.z) max.z = p.z;
    }
    // With x from 2 to 6 the size is 4 and the centre 2 + 4 * 0.5 = 4.
    return {min + (max - min) * 0.5f, max - min};
}

Vec3 Vector3Extensions::GetCenter(std::span<const Vec3> points) {
    Vec3 sum;
    int count = 0;
    for (const Vec3& p : points) {
        sum += p;
        ++count;
    }
    return count > 0 ? sum / static_cast<float>(count) : Vec3{};
}

float Vector3Extensions::GetTotalLength(std::span<const Vec3> points) {
    if (points.empty()) throw std::logic_error("GetTotalLength: the sequence contains no elements");
    Vec3 previous = points.front();
    // A single point skips the loop and gives length 0.
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        length += engine::Distance(previous, points[i]);
        previous = points[i];
    }
    return length;
}
