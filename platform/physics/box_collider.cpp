/*
 * Works out a box's half extents under world scale and announces size changes.
 */
#include "platform/physics/box_collider.h"

#include <cmath>

namespace engine {

void BoxCollider::SetSize(Vec3 value) {
    if (value == _size) return;
    _size = value;
    ShapeChanged();
}

ScaledShape BoxCollider::Scaled(Vec3 worldScale) const {
    Vec3 s = Scale(_size, worldScale);
    ScaledShape shape;
    shape.kind = ScaledShape::Kind::Box;
    // A mirroring scale is negative: size 2 at scale -3 still gives 3.
    shape.halfExtents = {std::fabs(s.x) * 0.5f, std::fabs(s.y) * 0.5f, std::fabs(s.z) * 0.5f};
    return shape;
}

}  // namespace engine
