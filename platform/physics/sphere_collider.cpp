/*
 * Turns the local radius into a scaled shape and reports radius changes through ShapeChanged.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float value) {
    if (value == _radius) return;
    _radius = value;
    ShapeChanged();
}

ScaledShape SphereCollider::Scaled(Vec3 worldScale) const {
    // Absolute values handle mirrored axes: scale (1, -3, 2) with radius 0.5 gives 1.5.
    float s = std::max({std::fabs(worldScale.x), std::fabs(worldScale.y), std::fabs(worldScale.z)});
    ScaledShape shape;
    shape.kind = ScaledShape::Kind::Sphere;
    shape.radius = std::fabs(_radius) * s;
    return shape;
}

}  // namespace engine
