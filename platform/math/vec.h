// Engine math value types: 2- and 3-component float vectors and an RGBA colour.
// World space is left-handed: x right, y up, z forward along the track.
#pragma once

#include <cmath>

namespace engine {

// Plain value, zero by default, with arithmetic done component by component; used for screen
// positions among others.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // No check for zero: dividing by it gives infinities or NaN, so callers test the divisor first
    // where it can vanish.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison with no tolerance: +0 equals -0, and a vector holding a NaN is not equal to
    // itself.
    constexpr bool operator==(const Vec2&) const = default;

    // Saves the square root when lengths are only compared; the limit must then be squared too.
    // (3, 4) gives 25 here and 5 from Magnitude.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
};

// Lets the scalar stand on the left as well.
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

// Same conventions as Vec2. Directions and positions share this type, so a caller that needs unit
// length has to normalise.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Vectors not longer than 1e-5 normalise to zero rather than to noise.
    Vec3 Normalized() const {
        float m = Magnitude();
        // A NaN length fails this test as well and gives zero, so callers can detect a missing
        // direction by comparing with Zero().
        return m > 1e-5f ? *this / m : Vec3{};
    }

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

// For unit vectors this is the cosine of the angle between them: 1 when aligned, 0 when
// perpendicular, -1 when opposite.
constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Swapping the arguments flips the sign: Up cross Forward is Right, Forward cross Up is Left.
// Parallel vectors give zero, which has no direction to normalise.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Component-wise product, kept as a named function so that it is not mistaken for Dot or Cross.
constexpr Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Magnitude();
}
inline float Distance(Vec2 a, Vec2 b) {
    return (a - b).Magnitude();
}
// Unclamped-parameter form is LerpUnclamped; Lerp clamps t to [0, 1].
constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
    // Values of t outside [0, 1] extrapolate: from 0 to 10 with t = 1.5 gives 15. At t = 1
    // rounding can leave the result slightly off b.
    return a + (b - a) * t;
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
}
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    // A NaN passes both comparisons unchanged and makes the result NaN.
    float c = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return a + (b - a) * c;
}
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float m = d.Magnitude();
    // Returning the target itself makes arrival exact and prevents overshoot: from x = 8 towards
    // 10 with a step of 3 the result is 10, while from 0 it is 3. The zero test keeps the division
    // below from being 0 / 0 when maxDelta is negative.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
}

// Opaque black by default. Channels are not clamped, so values outside 0 to 1 are kept.
struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Rgba() = default;
    constexpr Rgba(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Rgba&) const = default;

    static constexpr Rgba White() { return {1, 1, 1, 1}; }
    static constexpr Rgba Black() { return {0, 0, 0, 1}; }
    // Transparent black, so a blend towards it darkens the colour as well as fading it.
    static constexpr Rgba Clear() { return {0, 0, 0, 0}; }
};

constexpr Rgba Lerp(Rgba a, Rgba b, float t) {
    float c = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    // Alpha is blended like the other channels, without weighting them by it: White to Clear at
    // 0.5 gives 0.5 in all four.
    return {a.r + (b.r - a.r) * c, a.g + (b.g - a.g) * c, a.b + (b.b - a.b) * c, a.a + (b.a - a.a) * c};
}

}  // namespace engine
