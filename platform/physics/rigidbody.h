// A rigid body: the colliders on its object and its children (solid ones as its shape, triggers riding
// along) move with it under gravity, contacts and the forces applied to it. Dynamic bodies have a
// mass; kinematic bodies move only where they are placed and push dynamic ones out of the way.
// Bodies never fall asleep.
//
// The body and its transform stay in step: after each physics step the body's pose is written to the
// transform, and a transform moved by other code places the body there at the next step (keeping its
// velocity). MovePosition/MoveRotation place the body at the next step, also keeping its velocity.
// The pose before and after the last step are kept for drawing between steps.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;

enum class ForceMode {
    Force,          // continuous, mass-dependent: applied over the next step
    Acceleration,   // continuous, mass ignored
    Impulse,        // instant, mass-dependent: velocity changes by force / mass
    VelocityChange  // instant, mass ignored
};

// Axes along / about which the body may not move; world axes.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints c) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(c)) == static_cast<uint32_t>(c);
}

class Rigidbody : public Component {
  public:
    explicit Rigidbody(float mass = 1.0f);
    ~Rigidbody() override;

    float mass() const { return _mass; }
    void SetMass(float value);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool value);
    RigidbodyConstraints constraints() const { return _constraints; }
    // Takes effect at once: velocity along newly frozen axes is dropped.
    void SetConstraints(RigidbodyConstraints value);

    // World-space linear velocity; components along frozen axes read and write as zero.
    Vec3 velocity() const;
    void SetVelocity(Vec3 value);
    // World-space angular velocity in radians per second.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 value);

    // The body's pose after the last step (or placement).
    Vec3 position() const { return _position; }
    Quat rotation() const { return _rotation; }
    // Places the body at the next physics step; its velocity is kept.
    void MovePosition(Vec3 target);
    void MoveRotation(Quat target);
    // World-space force; see ForceMode. No effect on kinematic or inactive bodies.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

    // The pose before the last step, and the pose between it and the current one (alpha in [0, 1]).
    Vec3 previousPosition() const { return _previousPosition; }
    Quat previousRotation() const { return _previousRotation; }
    Vec3 InterpolatedPosition(float alpha) const {
        return LerpUnclamped(_previousPosition, _position, alpha);
    }
    Quat InterpolatedRotation(float alpha) const { return Quat::Slerp(_previousRotation, _rotation, alpha); }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    float _mass;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    Vec3 _storedVelocity;  // while not in the world
    Vec3 _storedAngularVelocity;

    Vec3 _position;
    Quat _rotation;
    Vec3 _previousPosition;
    Quat _previousRotation;
    bool _hasMovePosition = false;
    bool _hasMoveRotation = false;
    Vec3 _movePosition;
    Quat _moveRotation;

    // World state, owned here and driven by PhysicsWorld.
    std::unique_ptr<btCompoundShape> _shape;
    std::unique_ptr<btRigidBody> _body;
    std::vector<Collider*> _colliders;  // attached: solid children of _shape and riding triggers
    bool _registered = false;
    uint64_t _signature = 0;  // transform chain signature after the body last wrote it
    Vec3 _scale{1, 1, 1};
    int _layer = 0;
};

}  // namespace engine
