// What a ray cast met: the collider, the point on its surface, the surface normal there and the
// distance from the ray's origin.
#pragma once

#include "platform/math/vec.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, if it has one
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;

    Transform* transform() const;
};

}  // namespace engine
