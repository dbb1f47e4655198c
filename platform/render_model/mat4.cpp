/*
 * Builds the matrices that place, view and project points, and applies them. The builders begin
 * with an identity matrix and overwrite the cells they need. Perspective puts the view depth into
 * w, and MultiplyPoint divides by it.
 */
#include "platform/render_model/mat4.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace engine {

Mat4 Mat4::Translation(Vec3 t) {
    Mat4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::Scaling(Vec3 s) {
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

Mat4 Mat4::Rotation(Quat q) {
    Mat4 r;
    // The columns of a rotation matrix are the rotated axes.
    const Vec3 cols[3] = {q * Vec3::Right(), q * Vec3::Up(), q * Vec3::Forward()};
    for (int c = 0; c < 3; ++c) {
        r.at(0, c) = cols[c].x;
        r.at(1, c) = cols[c].y;
        r.at(2, c) = cols[c].z;
    }
    return r;
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r = Rotation(q);
    const float sc[3] = {s.x, s.y, s.z};
    // Scaling the columns gives Rotation * Scaling without a full product, so scale acts before
    // rotation.
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) r.at(row, c) *= sc[c];
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float n, float f) {
    // At 90 degrees t is 1. aspect must not be 0, nor n equal to f, as both lead to divisions by
    // zero.
    const float t = 1.0f / std::tan(fovYDegrees * mathf::kDeg2Rad * 0.5f);
    Mat4 r;
    r.at(0, 0) = t / aspect;
    r.at(1, 1) = t;
    // Maps n to -1 and f to 1 after the divide: with n = 1 and f = 3, z = 3 gives (2 * 3 - 3) / 3
    // = 1.
    r.at(2, 2) = (f + n) / (f - n);
    r.at(2, 3) = -2.0f * f * n / (f - n);
    r.at(3, 2) = 1.0f;
    // Clears the identity's 1, so that w is exactly z.
    r.at(3, 3) = 0.0f;
    return r;
}

Mat4 Mat4::RigidInverse(Vec3 position, Quat rotation) {
    Mat4 r = Rotation(rotation.Inverse());
    // Undoing p = R * x + position gives R^-1 * p - R^-1 * position, hence the rotated, negated
    // offset.
    Vec3 t = rotation.Inverse() * -position;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

// The product applies o first, then this matrix.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // A w of 0 has no finite point, so the undivided values are returned.
    if (w != 0.0f && w != 1.0f) return {x / w, y / w, z / w};
    return {x, y, z};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    // Leaves out the translation column, as directions have no position.
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

}  // namespace engine
