// A 4x4 matrix, column-major (m[column * 4 + row]) so it uploads to GL as is. Points are columns:
// world = M * local.
#pragma once

#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace engine {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(Vec3 t);
    static Mat4 Scaling(Vec3 s);
    static Mat4 Rotation(Quat q);
    // Translation * Rotation * Scale.
    static Mat4 TRS(Vec3 t, Quat q, Vec3 s);
    // Left-handed perspective (view looks along +z) to GL clip space (depth -1..1).
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    // Inverse of a rotation-plus-translation (a camera's world placement): the view matrix.
    static Mat4 RigidInverse(Vec3 position, Quat rotation);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;  // with perspective divide
    Vec3 MultiplyVector(Vec3 v) const;
};

}  // namespace engine
