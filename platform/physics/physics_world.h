// The Bullet world behind the physics components: it owns Bullet's dispatcher, broadphase, solver
// and world, registers colliders and bodies as they are enabled, keeps them in step with their
// transforms, steps once per fixed step and hands the contacts to the ContactTracker. Engine use;
// game code goes through Physics, Rigidbody and the colliders.
//
// One step, run from the engine's physics hook after every FixedUpdate:
//   1. bodies whose transform was moved by other code are placed there; MovePosition/MoveRotation
//      targets are applied; static colliders whose transform (or a parent's) changed are moved;
//   2. Bullet steps once by 0.02 s (no sub-steps);
//   3. body poses are written back to their transforms;
//   4. contacts are gathered and dispatched.
// The Bullet world is rebuilt for every scene, so a scene runs the same way every time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/vec.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/raycast_hit.h"

class btCollisionObject;

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
struct BulletWorld;

// The collider behind a collision object; for a body, the child of its compound shape at childIndex.
Collider* ColliderAt(const btCollisionObject& object, int childIndex);

class PhysicsWorld {
  public:
    // The process-wide world; installs the engine hooks on first use.
    static PhysicsWorld& Instance();

    // Time spent inside Bullet's own step so far, so that a benchmark can set the rest of a frame
    // against it.
    int64_t simulationNanoseconds() const { return _simulationNs; }

    void AddCollider(Collider& c);
    // With `notify`, trigger pairs that had entered get their exit at the next step.
    void RemoveCollider(Collider& c, bool notify);
    // Size, centre or trigger flag changed.
    void ColliderChanged(Collider& c);
    void AddBody(Rigidbody& rb);
    // With `reattach`, the body's colliders stay in the world as static colliders.
    void RemoveBody(Rigidbody& rb, bool reattach);
    // Mass, kinematic flag, gravity or constraints changed.
    void BodyChanged(Rigidbody& rb);

    void Step();
    void SyncTransforms();
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, RaycastHit& hit,
                 bool includeTriggers);
    // Drops every collider and body and the Bullet world (scene unload).
    void Clear();

    Vec3 gravity() const { return _gravity; }
    void SetGravity(Vec3 g);
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;
    void ResetSettings();

  private:
    int64_t _simulationNs = 0;
    PhysicsWorld();
    BulletWorld& Bullet();
    void SyncBodies(bool stepping);
    void SyncStatics();
    void WriteBackBodies();
    void PlaceRiders(Rigidbody& rb);
    void RefitBody(Rigidbody& rb);
    void BodyShapeChanged(Rigidbody& rb, bool childrenChanged);
    void ApplyBodySettings(Rigidbody& rb);
    void SetObjectLayer(btCollisionObject& object, int layer);
    void RefreshAllFilters();
    // Places an attached collider in its body's frame and sizes it by its object's scale.
    void FitAttached(Collider& c, Rigidbody& rb);
    void Reattach();
    static Rigidbody* NearestBody(GameObject& object);

    std::unique_ptr<BulletWorld> _bt;
    // A registered static collider with what each step tests it by, kept beside it so that the
    // test of one that has not moved reads its object and nothing else.
    struct StaticEntry {
        Collider* collider;
        const GameObject* object;
        uint64_t seenEpoch;  // the transform's world epoch when last synced
        int layer;           // the collider's layer, as last synced
    };
    std::vector<StaticEntry> _statics;  // registration order
    std::vector<Rigidbody*> _bodies;
    std::vector<Collider*> _reattach;  // colliders whose nearest body changed, re-registered after a sync
    ContactTracker _contacts;
    uint32_t _nextId = 1;
    Vec3 _gravity{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, 32> _matrix{};  // row per layer: the layers it meets
    bool _filtersDirty = false;
};

}  // namespace engine
