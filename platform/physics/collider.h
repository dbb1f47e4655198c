// Base of the box and sphere colliders. A collider moves with the nearest enabled Rigidbody on its
// object or a parent (solid ones become part of the body's shape, triggers ride along); any other
// collider is static and follows its transform when it is moved. Sizes scale with the object's world
// scale. A collider takes part while it is enabled and its object is active; a trigger reports
// overlaps and never pushes anything. A solid collider on a body's child object meets others on the
// body's layer; a trigger always uses its own object's layer.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Rigidbody;

// A collider's shape at a given world scale.
struct ScaledShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vec3 halfExtents;     // boxes
    float radius = 0.0f;  // spheres
};

class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool value);
    // Centre in the object's local space (scaled with the object).
    Vec3 center() const { return _center; }
    void SetCenter(Vec3 value);
    // The body this collider moves with, or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const { return _body; }

    void OnEnable() override;
    void OnDisable() override;

    // The shape at a world scale (engine use).
    virtual ScaledShape Scaled(Vec3 worldScale) const = 0;

  protected:
    explicit Collider(Vec3 center);
    // Subclasses call this when their size changes.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    Vec3 _center;
    bool _isTrigger = false;

    // World state, owned here and driven by PhysicsWorld.
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;  // when not a child shape of a body
    Rigidbody* _body = nullptr;
    bool _registered = false;
    bool _childOfBody = false;  // solid part of the body's compound shape
    uint32_t _id = 0;           // registration serial: orders contact pairs deterministically
    uint64_t _signature = 0;    // static: transform chain signature when last synced;
                                // attached: signature of the chain up to the body's object
    Vec3 _scale{1, 1, 1};       // world scale the shape was fitted to
    Vec3 _relativePosition;     // attached: pose in the body's frame, centre included
    Quat _relativeRotation;
    int _layer = 0;
};

}  // namespace engine
