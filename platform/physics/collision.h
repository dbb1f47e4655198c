// A contact between two solid colliders, as seen from one of them: the other collider, its body
// (if any), and one contact point with the normal pointing from the other collider towards this one.
#pragma once

#include "platform/math/vec.h"
#include "platform/physics/collider.h"

namespace engine {

class Rigidbody;

struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vec3 point;
    Vec3 normal;

    GameObject& gameObject() const { return collider->gameObject(); }
    Transform& transform() const { return collider->transform(); }
};

}  // namespace engine
