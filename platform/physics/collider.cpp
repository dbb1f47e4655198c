/*
 * Ties the collider's place in the physics world to being enabled, and passes on setting changes
 * only while it is registered.
 */
#include "platform/physics/collider.h"

#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"

namespace engine {

Collider::Collider(Vec3 center) : _center(center) {}

Collider::~Collider() {
    // No exits are requested, because queuing them needs shared_from_this, which fails during
    // destruction.
    if (_registered) PhysicsWorld::Instance().RemoveCollider(*this, false);
}

void Collider::OnEnable() {
    PhysicsWorld::Instance().AddCollider(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Instance().RemoveCollider(*this, true);
}

void Collider::SetIsTrigger(bool value) {
    if (value == _isTrigger) return;
    if (!_registered) {
        _isTrigger = value;
        return;
    }
    // A trigger and a solid collider live in different places in the world: register anew.
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.RemoveCollider(*this, true);
    // AddCollider reads this flag to choose between body part and separate object, so it changes
    // first.
    _isTrigger = value;
    world.AddCollider(*this);
}

void Collider::SetCenter(Vec3 value) {
    if (value == _center) return;
    _center = value;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (_registered) PhysicsWorld::Instance().ColliderChanged(*this);
}

}  // namespace engine
