/*
 * Settings are recorded here and passed to PhysicsWorld through BodyChanged, while velocities live
 * in the Bullet body once it is registered and in the stored fields otherwise. The velocity
 * setters mask frozen axes before writing to either place. Moves are only queued, as a target and
 * a flag, whereas forces act on the Bullet body directly. _registered picks the path in these
 * methods, so _body must exist whenever it is true.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace engine {

namespace {

// Taking the three flags as arguments lets linear and angular masking share one body. With
// FreezePositionY set, a linear (1, 2, 3) becomes (1, 0, 3).
Vec3 Masked(Vec3 v, RigidbodyConstraints c, RigidbodyConstraints fx, RigidbodyConstraints fy,
            RigidbodyConstraints fz) {
    return {HasConstraint(c, fx) ? 0.0f : v.x, HasConstraint(c, fy) ? 0.0f : v.y,
            HasConstraint(c, fz) ? 0.0f : v.z};
}

Vec3 MaskLinear(Vec3 v, RigidbodyConstraints c) {
    return Masked(v, c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                  RigidbodyConstraints::FreezePositionZ);
}

Vec3 MaskAngular(Vec3 v, RigidbodyConstraints c) {
    return Masked(v, c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                  RigidbodyConstraints::FreezeRotationZ);
}

}  // namespace

Rigidbody::Rigidbody(float mass) : _mass(mass) {}

Rigidbody::~Rigidbody() {
    if (_registered) PhysicsWorld::Instance().RemoveBody(*this, false);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Instance().AddBody(*this);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Instance().RemoveBody(*this, true);
}

void Rigidbody::SetMass(float value) {
    if (value == _mass) return;
    _mass = value;
    PhysicsWorld::Instance().BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool value) {
    if (value == _useGravity) return;
    _useGravity = value;
    PhysicsWorld::Instance().BodyChanged(*this);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (value == _isKinematic) return;
    _isKinematic = value;
    PhysicsWorld::Instance().BodyChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    if (value == _constraints) return;
    _constraints = value;
    // Only the stored copies are masked here, with the new constraints, so a velocity kept outside
    // the world already obeys them.
    _storedVelocity = MaskLinear(_storedVelocity, value);
    _storedAngularVelocity = MaskAngular(_storedAngularVelocity, value);
    PhysicsWorld::Instance().BodyChanged(*this);
}

Vec3 Rigidbody::velocity() const {
    return _registered ? FromBt(_body->getLinearVelocity()) : _storedVelocity;
}

void Rigidbody::SetVelocity(Vec3 value) {
    // Bullet's linear factor does not apply to a velocity set directly.
    value = MaskLinear(value, _constraints);
    if (_registered)
        _body->setLinearVelocity(ToBt(value));
    else
        _storedVelocity = value;
}

Vec3 Rigidbody::angularVelocity() const {
    return _registered ? FromBt(_body->getAngularVelocity()) : _storedAngularVelocity;
}

void Rigidbody::SetAngularVelocity(Vec3 value) {
    value = MaskAngular(value, _constraints);
    if (_registered)
        _body->setAngularVelocity(ToBt(value));
    else
        _storedAngularVelocity = value;
}

void Rigidbody::MovePosition(Vec3 target) {
    // A request made outside the world is dropped, not kept for a later enable. Of several calls
    // before a step, the last target wins.
    if (!_registered) return;
    _movePosition = target;
    _hasMovePosition = true;
}

void Rigidbody::MoveRotation(Quat target) {
    if (!_registered) return;
    // Normalizing means the caller's quaternion need not have unit length. The separate flag lets
    // rotation be placed without position.
    _moveRotation = target.Normalized();
    _hasMoveRotation = true;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!_registered || _isKinematic) return;
    btRigidBody& b = *_body;
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the body's mass, so multiplying first cancels it: mass 2
            // and acceleration 3 give force 6, and 6 / 2 is 3 again. The floor keeps a zero or
            // negative mass from cancelling or reversing the push.
            b.applyCentralForce(ToBt(force * std::max(_mass, 1e-7f)));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            // The factor multiplies axis by axis, so an axis whose factor is 0 gains no speed.
            b.setLinearVelocity(b.getLinearVelocity() + ToBt(force) * b.getLinearFactor());
            break;
    }
}

}  // namespace engine
