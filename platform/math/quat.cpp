/*
 * Builds, converts and blends rotation quaternions, taking sines, cosines and their inverses from
 * the portable math functions. Euler and AngleAxis share one half-angle helper, LookRotation goes
 * through a rotation matrix, and RotateTowards measures with Angle before stepping with Slerp.
 * Because q and -q are the same rotation, blending and measuring first settle the sign. Directions
 * without length and nearly parallel or opposite inputs take separate branches, since the general
 * formulas would divide by almost zero there.
 */
#include "platform/math/quat.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/portable_math/portable_math.h"

namespace engine {
namespace {

float WrapDegrees(float d) {
    // fmod keeps the sign, so -370 gives -10 and then 350. A tiny negative remainder plus 360 can
    // round to exactly 360, which the last test turns into 0.
    float r = std::fmod(d, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

// Rotation matrix (row-major, column vectors) to quaternion.
Quat FromMatrix(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
                float m22) {
    Quat q;
    float trace = m00 + m11 + m22;
    // Each branch divides by four times a component known to be large, which keeps the division
    // accurate. Here that is w: the identity has trace 3, so s is 4 and w is 1. A half turn about
    // x has trace -1 and goes to the next branch, where s is again 4, x is 1 and w is 0.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q.w = 0.25f * s;
        q.x = (m21 - m12) / s;
        q.y = (m02 - m20) / s;
        q.z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q.w = (m21 - m12) / s;
        q.x = 0.25f * s;
        q.y = (m01 + m10) / s;
        q.z = (m02 + m20) / s;
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q.w = (m02 - m20) / s;
        q.x = (m01 + m10) / s;
        q.y = 0.25f * s;
        q.z = (m12 + m21) / s;
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q.w = (m10 - m01) / s;
        q.x = (m02 + m20) / s;
        q.y = (m12 + m21) / s;
        q.z = 0.25f * s;
    }
    return q.Normalized();
}

}  // namespace

namespace {

// AngleAxis about an axis of unit length. A zero angle needs no sine or cosine: sin(+-0) is +-0,
// cos(+-0) is 1, so the result is the same to the bit (signed zeros included) without them.
Quat AboutUnitAxis(float degrees, Vec3 n) {
    const float half = degrees * mathf::kDeg2Rad * 0.5f;
    if (half == 0.0f) return {n.x * half, n.y * half, n.z * half, 1.0f};
    const float s = portable::Sin(half);
    return {n.x * s, n.y * s, n.z * s, portable::Cos(half)};
}

}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    if (n == Vec3::Zero()) return Identity();
    return AboutUnitAxis(degrees, n);
}

Quat Quat::Euler(Vec3 d) {
    // z first, then x, then y: q = qy * qx * qz. The axes are unit vectors already, and most
    // per-frame turns are about one axis, the other two angles zero.
    return AboutUnitAxis(d.y, Vec3::Up()) * AboutUnitAxis(d.x, Vec3::Right()) *
           AboutUnitAxis(d.z, Vec3::Forward());
}

// Reads the angles from the matrix of qy * qx * qz, where m12 is -sin(x) and the atan2 pairs share
// a factor cos(x) that cancels. As asin stays within 90 degrees of zero, angles may come back as
// another triple for the same rotation: (120, 0, 0) reads as (60, 180, 180).
Vec3 Quat::EulerAngles() const {
    Quat q = Normalized();
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    // Rounding can push the sine just past 1, where asin has no answer.
    float sx = mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    ex = portable::Asin(sx);
    if (std::fabs(sx) < 0.99999f) {
        ey = portable::Atan2(m02, m22);
        ez = portable::Atan2(m10, m11);
    } else {
        // Within about 0.26 degrees of straight up or down cos(x) nearly vanishes and y and z turn
        // about the same axis. Only their combination is defined, so z is set to 0 and y takes it
        // all.
        ey = portable::Atan2(-m20, m00);
        ez = 0.0f;
    }
    return {WrapDegrees(ex * mathf::kRad2Deg), WrapDegrees(ey * mathf::kRad2Deg),
            WrapDegrees(ez * mathf::kRad2Deg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f == Vec3::Zero()) return Identity();
    Vec3 r = Cross(up, f).Normalized();
    if (r == Vec3::Zero()) {
        // Forward parallel to up: any right vector perpendicular to forward will do.
        r = Cross(Vec3::Forward(), f).Normalized();
        // Reached when forward and up both run along Vec3::Forward(), to which Right is
        // perpendicular.
        if (r == Vec3::Zero()) r = Vec3::Right();
    }
    // Recomputed from f and r, so the caller's up need not be perpendicular to forward.
    Vec3 u = Cross(f, r);
    return FromMatrix(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized();
    Vec3 b = to.Normalized();
    float d = Dot(a, b);
    if (d > 0.999999f) return Identity();
    if (d < -0.999999f) {
        // Opposite directions leave no cross product to turn about, so any axis perpendicular to a
        // serves; Up replaces Right when a lies almost along Right.
        Vec3 axis = Cross(Vec3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Cross(Vec3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), which are in the ratio of
    // the half-angle sine and cosine. Normalising therefore gives the rotation without
    // trigonometry: for 90 degrees both are 1 and become 0.707.
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = mathf::Clamp01(t);
    float d = Dot(a, b);
    if (d < 0.0f) {
        // Negating b keeps its rotation but makes the blend take the shorter way round.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations would divide by a sine close to zero; a normalised straight blend is
    // practically the same there.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = portable::Acos(d);
    float s = portable::Sin(theta);
    // The weights assume unit inputs, as this path does not normalise. With theta at 60 degrees
    // and t at 0.5 both are 0.577.
    float wa = portable::Sin((1.0f - t) * theta) / s;
    float wb = portable::Sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
    t = mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    // The absolute value treats q and -q alike, so the result lies in 0 to 180. The dot product is
    // the cosine of half the angle, hence the doubling below.
    float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
    d = d > 1.0f ? 1.0f : d;
    return d > 0.999999f ? 0.0f : 2.0f * portable::Acos(d) * mathf::kRad2Deg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    // Angle reports 0 below roughly 0.16 degrees, so the last bit snaps to the target and the
    // division stays defined. Otherwise 30 of 90 degrees gives t = 1/3, and a negative step is
    // clamped to no turn by Slerp.
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

}  // namespace engine
