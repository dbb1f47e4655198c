#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"

namespace engine {

namespace {

constexpr float kStepSeconds = static_cast<float>(kFixedStepUs) / 1e6f;
constexpr float kBoxMargin = 0.04f;  // Bullet's default, kept inside the box's extents
constexpr float kMinExtent = 1e-4f;  // degenerate sizes still make a valid shape
constexpr float kMinMass = 1e-7f;
constexpr float kAngularDamping = 0.05f;
constexpr float kMaxRayLength = 1e4f;  // longer rays lose precision in Bullet's single-precision fraction

// What a collision object stands for, in its user index 2; its user index holds its layer.
constexpr int kStaticCollider = 0;  // user pointer: Collider
constexpr int kRidingTrigger = 1;   // a trigger moving with a body; user pointer: Collider
constexpr int kBody = 2;            // user pointer: Rigidbody

const Rigidbody* BodyOf(const btCollisionObject* o) {
    switch (o->getUserIndex2()) {
        case kBody:
            return static_cast<const Rigidbody*>(o->getUserPointer());
        case kRidingTrigger:
            return static_cast<const Collider*>(o->getUserPointer())->attachedRigidbody();
        default:
            return nullptr;
    }
}

// Broadphase filter: the layer matrix (through each proxy's group and mask), no pairs between two
// static colliders and none between the parts of one body.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const Rigidbody* b0 = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Rigidbody* b1 = BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!b0 && !b1) return false;
        return b0 != b1;
    }
};

uint64_t Mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Changes whenever the transform or any parent is changed or re-parented (versions only grow).
uint64_t ChainSignature(const Transform& t) {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (const Transform* p = &t; p; p = p->parent()) {
        h = Mix(h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)));
        h = Mix(h ^ p->version());
    }
    return h;
}

// The same for the chain from t up to, not including, `stop`; `reached` tells whether stop is an ancestor.
uint64_t RelativeSignature(const Transform& t, const Transform& stop, bool& reached) {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    reached = false;
    for (const Transform* p = &t; p; p = p->parent()) {
        if (p == &stop) {
            reached = true;
            break;
        }
        h = Mix(h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)));
        h = Mix(h ^ p->version());
    }
    return h;
}

int ClampLayer(int layer) {
    return layer >= 0 && layer < Layers::Count ? layer : 0;
}

std::unique_ptr<btCollisionShape> MakeShape(ScaledShape::Kind kind) {
    if (kind == ScaledShape::Kind::Sphere) return std::make_unique<btSphereShape>(0.5f);
    return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
}

// Resizes the collider's own shape in place (no allocation), so sizes can change every step.
void FitShape(Collider& c, btCollisionShape& shape, Vec3 worldScale) {
    ScaledShape s = c.Scaled(worldScale);
    if (s.kind == ScaledShape::Kind::Sphere) {
        static_cast<btSphereShape&>(shape).setUnscaledRadius(std::max(s.radius, kMinExtent));
        return;
    }
    btVector3 half(std::max(s.halfExtents.x, kMinExtent), std::max(s.halfExtents.y, kMinExtent),
                   std::max(s.halfExtents.z, kMinExtent));
    // The margin lies inside the extents; thin boxes get a thinner one.
    const float margin = std::min(kBoxMargin, 0.25f * half[half.minAxis()]);
    auto& box = static_cast<btBoxShape&>(shape);
    box.setMargin(margin);
    box.setImplicitShapeDimensions(half - btVector3(margin, margin, margin));
}

btTransform StaticPose(const Collider& c, Vec3 worldScale) {
    const Transform& t = c.transform();
    const Quat q = t.rotation();
    return ToBt(t.position() + q * Scale(c.center(), worldScale), q);
}

btVector3 Inertia(const btCompoundShape& shape, float mass) {
    btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);  // no solid collider: a small sphere's
    if (shape.getNumChildShapes() == 1)
        shape.getChildShape(0)->calculateLocalInertia(mass, inertia);
    else if (shape.getNumChildShapes() > 1)
        shape.calculateLocalInertia(mass, inertia);
    return inertia;
}

int ChildIndex(const btCompoundShape& shape, const btCollisionShape* child) {
    for (int i = 0; i < shape.getNumChildShapes(); ++i)
        if (shape.getChildShape(i) == child) return i;
    return -1;
}

btVector3 LinearFactor(RigidbodyConstraints c) {
    return {HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 AngularFactor(RigidbodyConstraints c) {
    return {HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

// Closest hit on the masked layers, skipping triggers on request.
struct RayQuery : btCollisionWorld::RayResultCallback {
    RayQuery(uint32_t mask, bool triggers) : layerMask(mask), includeTriggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!(LayerMask::Of(o->getUserIndex()) & layerMask)) return false;
        return includeTriggers || !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    uint32_t layerMask;
    bool includeTriggers;
    int child = -1;
    btVector3 normal{0, 0, 0};
};

// Bullet's own pools of contact manifolds and collision algorithms are filled in when the world is
// made, page by page. Its default of 4096 each (about 4 MB) made the first world of a process cost
// more than the rest of the scene's build; the busiest scenes hold about 30.
// Past the pool, Bullet takes more from the heap, so this bounds memory, not what a scene may hold.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

// Bullet's pieces, rebuilt for every scene. Declared so the world goes first on destruction.
struct BulletWorld {
    PairFilter filter;
    // Spheres meet boxes through Bullet's exact sphere-box test rather than its general convex one,
    // whose contact normals wobble enough to make a resting ball creep sideways.
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

Collider* ColliderAt(const btCollisionObject& object, int childIndex) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
    }
    return static_cast<Collider*>(shape->getUserPointer());
}

PhysicsWorld& PhysicsWorld::Instance() {
    // Never destroyed: components released during static destruction may still unregister.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    ResetSettings();
    Engine::SetHook(EngineHook::PhysicsStep, [] { Instance().Step(); });
    Engine::SetHook(EngineHook::ClearPhysics, [] { Instance().Clear(); });
}

BulletWorld& PhysicsWorld::Bullet() {
    if (!_bt) {
        _bt = std::make_unique<BulletWorld>();
        _bt->boxSphere.m_swapped = true;
        _bt->dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                                    &_bt->sphereBox);
        _bt->dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                                    &_bt->boxSphere);
        _bt->world.setGravity(ToBt(_gravity));
        // Static colliders are re-boxed only when they move (SyncStatics).
        _bt->world.setForceUpdateAllAabbs(false);
        _bt->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&_bt->filter);
    }
    return *_bt;
}

// ---- registration ----

Rigidbody* PhysicsWorld::NearestBody(GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (auto* r = dynamic_cast<Rigidbody*>(component.get()); r && r->_registered) return r;
    return nullptr;
}

void PhysicsWorld::FitAttached(Collider& c, Rigidbody& rb) {
    Transform& own = c.transform();
    Transform& body = rb.transform();
    c._scale = own.lossyScale();
    FitShape(c, *c._shape, c._scale);
    Quat rotation = Quat::Identity();
    Vec3 position;
    if (&own != &body) {
        const Quat toBody = body.rotation().Inverse();
        rotation = (toBody * own.rotation()).Normalized();
        position = toBody * (own.position() - body.position());
    }
    c._relativeRotation = rotation;
    c._relativePosition = position + rotation * Scale(c.center(), c._scale);
    bool reached = false;
    c._signature = RelativeSignature(own, body, reached);
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c._registered) return;
    BulletWorld& bt = Bullet();
    GameObject& go = c.gameObject();
    Rigidbody* rb = NearestBody(go);
    if (!c._shape) {
        c._shape = MakeShape(c.Scaled(Vec3::One()).kind);
        c._shape->setUserPointer(&c);
    }
    c._id = _nextId++;
    c._registered = true;

    if (rb) {
        c._body = rb;
        c._layer = c._isTrigger ? ClampLayer(go.layer) : rb->_layer;
        rb->_colliders.push_back(&c);
        FitAttached(c, *rb);
        if (!c._isTrigger) {
            c._childOfBody = true;
            rb->_shape->addChildShape(ToBt(c._relativePosition, c._relativeRotation), c._shape.get());
            BodyShapeChanged(*rb, true);
            return;
        }
    } else {
        Transform& t = go.transform();
        c._layer = ClampLayer(go.layer);
        c._scale = t.lossyScale();
        c._signature = ChainSignature(t);
        FitShape(c, *c._shape, c._scale);
    }

    if (!c._object) c._object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c._object;
    o.setCollisionShape(c._shape.get());
    o.setUserPointer(&c);
    o.setUserIndex(c._layer);
    int flags = o.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (c._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (rb) {
        o.setUserIndex2(kRidingTrigger);
        o.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        o.setWorldTransform(rb->_body->getWorldTransform() * ToBt(c._relativePosition, c._relativeRotation));
    } else {
        o.setUserIndex2(kStaticCollider);
        o.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        o.setWorldTransform(StaticPose(c, c._scale));
        _statics.push_back({&c, &go, go.transform().worldEpoch(), c._layer});
    }
    bt.world.addCollisionObject(&o, static_cast<int>(LayerMask::Of(c._layer)),
                                static_cast<int>(_matrix[c._layer]));
    // Riding triggers are re-boxed every step with their body; static ones only when moved.
    o.forceActivationState(rb ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void PhysicsWorld::RemoveCollider(Collider& c, bool notify) {
    if (!c._registered) return;
    _contacts.Removed(c, notify);
    if (Rigidbody* rb = c._body) {
        std::erase(rb->_colliders, &c);
        if (c._childOfBody) {
            rb->_shape->removeChildShape(c._shape.get());
            BodyShapeChanged(*rb, true);
        } else {
            _bt->world.removeCollisionObject(c._object.get());
        }
    } else {
        _bt->world.removeCollisionObject(c._object.get());
        std::erase_if(_statics, [&c](const StaticEntry& e) { return e.collider == &c; });
    }
    c._registered = false;
    c._body = nullptr;
    c._childOfBody = false;
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    if (!c._registered) return;
    if (Rigidbody* rb = c._body) {
        FitAttached(c, *rb);
        if (c._childOfBody) {
            int index = ChildIndex(*rb->_shape, c._shape.get());
            if (index >= 0)
                rb->_shape->updateChildTransform(index, ToBt(c._relativePosition, c._relativeRotation),
                                                 false);
            BodyShapeChanged(*rb, false);
        } else {
            PlaceRiders(*rb);
        }
        return;
    }
    FitShape(c, *c._shape, c._scale);
    c._object->setWorldTransform(StaticPose(c, c._scale));
    _bt->world.updateSingleAabb(c._object.get());
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb._registered) return;
    BulletWorld& bt = Bullet();
    GameObject& go = rb.gameObject();
    Transform& t = go.transform();
    if (!rb._shape) rb._shape = std::make_unique<btCompoundShape>(false);
    if (!rb._body) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, rb._shape.get());
        rb._body = std::make_unique<btRigidBody>(info);
        rb._body->setUserPointer(&rb);
        rb._body->setUserIndex2(kBody);
    }
    btRigidBody& b = *rb._body;
    rb._position = rb._previousPosition = t.position();
    rb._rotation = rb._previousRotation = t.rotation();
    rb._scale = t.lossyScale();
    rb._layer = ClampLayer(go.layer);
    rb._hasMovePosition = rb._hasMoveRotation = false;
    b.setUserIndex(rb._layer);
    btTransform pose = ToBt(rb._position, rb._rotation);
    b.setWorldTransform(pose);
    b.setInterpolationWorldTransform(pose);
    b.setLinearVelocity(ToBt(rb._storedVelocity));
    b.setAngularVelocity(ToBt(rb._storedAngularVelocity));
    b.clearForces();
    ApplyBodySettings(rb);
    bt.world.addRigidBody(&b, static_cast<int>(LayerMask::Of(rb._layer)),
                          static_cast<int>(_matrix[rb._layer]));
    b.forceActivationState(DISABLE_DEACTIVATION);
    rb._registered = true;
    rb._signature = ChainSignature(t);
    _bodies.push_back(&rb);
    // Colliders on the object and its children that have no nearer body now move with this one.
    for (const Ref<Collider>& ref : go.GetComponentsInChildren<Collider>()) {
        Collider* c = ref.Get();
        if (!c || !c->_registered || c->_body == &rb || NearestBody(c->gameObject()) != &rb) continue;
        RemoveCollider(*c, true);
        AddCollider(*c);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& rb, bool reattach) {
    if (!rb._registered) return;
    std::vector<Collider*> detached = rb._colliders;
    for (Collider* c : detached) RemoveCollider(*c, reattach);
    _bt->world.removeRigidBody(rb._body.get());
    std::erase(_bodies, &rb);
    rb._registered = false;
    rb._storedVelocity = {};
    rb._storedAngularVelocity = {};
    rb._hasMovePosition = rb._hasMoveRotation = false;
    if (!reattach) return;
    // Without the body they stay as static colliders, unless they are going away too.
    for (Collider* c : detached)
        if (c->IsAlive() && c->isActiveAndEnabled()) AddCollider(*c);
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    if (!rb._registered) return;
    btRigidBody& b = *rb._body;
    if (rb._isKinematic == b.isKinematicObject()) {
        ApplyBodySettings(rb);
        return;
    }
    // Bullet sorts bodies into static and moving ones when they are added.
    _bt->world.removeRigidBody(&b);
    ApplyBodySettings(rb);
    _bt->world.addRigidBody(&b, static_cast<int>(LayerMask::Of(rb._layer)),
                            static_cast<int>(_matrix[rb._layer]));
    b.forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& rb) {
    btRigidBody& b = *rb._body;
    const bool kinematic = rb._isKinematic;
    const float mass = kinematic ? 0.0f : std::max(rb._mass, kMinMass);
    b.setMassProps(mass, kinematic ? btVector3(0, 0, 0) : Inertia(*rb._shape, mass));
    // setMassProps marks a zero mass as static; a kinematic body is not.
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags);
    b.updateInertiaTensor();
    if (rb._useGravity && !kinematic) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(ToBt(_gravity));
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    const btVector3 linear = LinearFactor(rb._constraints), angular = AngularFactor(rb._constraints);
    b.setLinearFactor(linear);
    b.setAngularFactor(angular);
    // Bullet's factors only scale forces and impulses: drop velocity along frozen axes here.
    b.setLinearVelocity(b.getLinearVelocity() * linear);
    b.setAngularVelocity(b.getAngularVelocity() * angular);
    b.setDamping(0.0f, kAngularDamping);
    b.forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::BodyShapeChanged(Rigidbody& rb, bool childrenChanged) {
    btRigidBody& b = *rb._body;
    btCompoundShape& compound = *rb._shape;
    compound.recalculateLocalAabb();
    // One solid collider placed at the body's origin is the body's shape itself: Bullet's compound
    // pairs allocate whenever a new pair starts, a plain shape's do not.
    btCollisionShape* shape = &compound;
    if (compound.getNumChildShapes() == 1) {
        const btTransform& child = compound.getChildTransform(0);
        if (child.getOrigin().isZero() && child.getBasis() == btMatrix3x3::getIdentity())
            shape = compound.getChildShape(0);
    }
    if (b.getCollisionShape() != shape) {
        b.setCollisionShape(shape);
        childrenChanged = true;
    }
    if (!rb._isKinematic) {
        const float mass = std::max(rb._mass, kMinMass);
        b.setMassProps(mass, Inertia(compound, mass));
        b.updateInertiaTensor();
    }
    if (!b.getBroadphaseHandle()) return;
    // Contact points name compound children by index, which adding or removing one shifts; and a
    // new shape kind needs new collision algorithms.
    if (childrenChanged)
        _bt->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.getBroadphaseHandle(),
                                                                       &_bt->dispatcher);
    _bt->world.updateSingleAabb(&b);
}

void PhysicsWorld::RefitBody(Rigidbody& rb) {
    for (Collider* c : rb._colliders) {
        FitAttached(*c, rb);
        if (!c->_childOfBody) continue;
        int index = ChildIndex(*rb._shape, c->_shape.get());
        if (index >= 0)
            rb._shape->updateChildTransform(index, ToBt(c->_relativePosition, c->_relativeRotation), false);
    }
    BodyShapeChanged(rb, false);
}

void PhysicsWorld::PlaceRiders(Rigidbody& rb) {
    const btTransform& pose = rb._body->getWorldTransform();
    for (Collider* c : rb._colliders) {
        if (c->_childOfBody) continue;
        c->_object->setWorldTransform(pose * ToBt(c->_relativePosition, c->_relativeRotation));
        _bt->world.updateSingleAabb(c->_object.get());
    }
}

void PhysicsWorld::Reattach() {
    // Indexed: re-registering may queue nothing new, but keep it safe against growth.
    for (size_t i = 0; i < _reattach.size(); ++i) {
        Collider* c = _reattach[i];
        if (!c->_registered) continue;
        RemoveCollider(*c, true);
        AddCollider(*c);
    }
    _reattach.clear();
}

void PhysicsWorld::SetObjectLayer(btCollisionObject& object, int layer) {
    object.setUserIndex(layer);
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    proxy->m_collisionFilterGroup = static_cast<int>(LayerMask::Of(layer));
    proxy->m_collisionFilterMask = static_cast<int>(_matrix[layer]);
    // Existing pairs were admitted under the old filter: rebuild the proxy's pairs.
    _bt->world.refreshBroadphaseProxy(&object);
}

void PhysicsWorld::RefreshAllFilters() {
    _filtersDirty = false;
    btCollisionObjectArray& objects = _bt->world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) SetObjectLayer(*objects[i], objects[i]->getUserIndex());
}

// ---- stepping ----

void PhysicsWorld::Step() {
    if (!_bt) return;
    if (_filtersDirty) RefreshAllFilters();
    SyncBodies(true);
    SyncStatics();
    const auto simulationStart = std::chrono::steady_clock::now();
    _bt->world.stepSimulation(kStepSeconds, 0, kStepSeconds);
    _simulationNs += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                          simulationStart)
                         .count();
    WriteBackBodies();
    _contacts.Gather(_bt->dispatcher);
    _contacts.Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    if (!_bt) return;
    if (_filtersDirty) RefreshAllFilters();
    SyncBodies(false);
    SyncStatics();
}

void PhysicsWorld::SyncBodies(bool stepping) {
    for (Rigidbody* rb : _bodies) {
        btRigidBody& b = *rb->_body;
        Transform& t = rb->transform();
        if (stepping) {
            rb->_previousPosition = rb->_position;
            rb->_previousRotation = rb->_rotation;
        }
        const int layer = ClampLayer(rb->gameObject().layer);
        if (layer != rb->_layer) {
            rb->_layer = layer;
            SetObjectLayer(b, layer);
        }
        bool childMoved = false;
        for (Collider* c : rb->_colliders) {
            Transform& own = c->transform();
            if (c->_childOfBody) {
                c->_layer = layer;
            } else if (const int ownLayer = ClampLayer(own.gameObject().layer); ownLayer != c->_layer) {
                c->_layer = ownLayer;
                SetObjectLayer(*c->_object, ownLayer);
            }
            if (&own == &t) continue;
            // A collider on a child object: moved within the body, or moved out from under it?
            bool reached = false;
            const uint64_t relative = RelativeSignature(own, t, reached);
            if (!reached) {
                _reattach.push_back(c);
            } else if (relative != c->_signature) {
                FitAttached(*c, *rb);
                if (c->_childOfBody) {
                    int index = ChildIndex(*rb->_shape, c->_shape.get());
                    if (index >= 0)
                        rb->_shape->updateChildTransform(
                            index, ToBt(c->_relativePosition, c->_relativeRotation), false);
                    childMoved = true;
                }
            }
        }
        if (childMoved) BodyShapeChanged(*rb, false);
        bool moved = false;
        const uint64_t signature = ChainSignature(t);
        if (signature != rb->_signature) {
            // Moved, turned or scaled by other code since the body last wrote it.
            rb->_signature = signature;
            const Vec3 scale = t.lossyScale();
            if (scale != rb->_scale) {
                rb->_scale = scale;
                RefitBody(*rb);
            }
            const Vec3 p = t.position();
            const Quat q = t.rotation();
            if (p != rb->_position || q != rb->_rotation) {
                rb->_position = rb->_previousPosition = p;
                rb->_rotation = rb->_previousRotation = q;
                const btTransform pose = ToBt(p, q);
                b.setWorldTransform(pose);
                b.setInterpolationWorldTransform(pose);
                moved = true;
            }
        }
        if (stepping && (rb->_hasMovePosition || rb->_hasMoveRotation)) {
            const btTransform pose = ToBt(rb->_hasMovePosition ? rb->_movePosition : rb->_position,
                                          rb->_hasMoveRotation ? rb->_moveRotation : rb->_rotation);
            b.setWorldTransform(pose);
            // A kinematic body gets the velocity of the move from Bullet; a dynamic one keeps its own.
            if (!rb->_isKinematic) b.setInterpolationWorldTransform(pose);
            rb->_hasMovePosition = rb->_hasMoveRotation = false;
            moved = true;
        }
        if (moved || childMoved) {
            _bt->world.updateSingleAabb(&b);
            PlaceRiders(*rb);
        }
    }
    Reattach();
}

void PhysicsWorld::SyncStatics() {
    for (StaticEntry& entry : _statics) {
        const GameObject& object = *entry.object;
        const int layer = ClampLayer(object.layer);
        // Unchanged since the last look, its layer, itself and everything above it: nothing to do.
        if (layer == entry.layer && object.transform().WorldUnchangedSince(entry.seenEpoch)) continue;
        Collider* c = entry.collider;
        if (layer != entry.layer) {
            entry.layer = c->_layer = layer;
            SetObjectLayer(*c->_object, layer);
        }
        GameObject& go = c->gameObject();
        Transform& t = go.transform();
        if (t.WorldUnchangedSince(entry.seenEpoch)) continue;
        const uint64_t signature = ChainSignature(t);
        entry.seenEpoch = t.worldEpoch();
        if (signature == c->_signature) continue;
        c->_signature = signature;
        if (NearestBody(go)) {  // moved under a body: it rides with it from now on
            _reattach.push_back(c);
            continue;
        }
        const Vec3 scale = t.lossyScale();
        if (scale != c->_scale) {
            c->_scale = scale;
            FitShape(*c, *c->_shape, scale);
        }
        c->_object->setWorldTransform(StaticPose(*c, scale));
        _bt->world.updateSingleAabb(c->_object.get());
    }
    Reattach();
}

void PhysicsWorld::WriteBackBodies() {
    for (Rigidbody* rb : _bodies) {
        const btTransform& pose = rb->_body->getWorldTransform();
        const Vec3 p = FromBt(pose.getOrigin());
        const Quat q = FromBt(pose.getRotation());
        if (p == rb->_position && q == rb->_rotation) continue;
        rb->_position = p;
        rb->_rotation = q;
        Transform& t = rb->transform();
        t.SetPosition(p);
        t.SetRotation(q);
        rb->_signature = ChainSignature(t);
        PlaceRiders(*rb);
    }
}

// ---- queries and settings ----

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& hit, bool includeTriggers) {
    if (!_bt) return false;
    const Vec3 dir = direction.Normalized();
    if (dir == Vec3::Zero() || !(maxDistance > 0.0f)) return false;
    const float length = std::min(maxDistance, kMaxRayLength);
    SyncTransforms();
    RayQuery query(layerMask, includeTriggers);
    _bt->world.rayTest(ToBt(origin), ToBt(origin + dir * length), query);
    if (!query.hasHit()) return false;
    Collider* c = ColliderAt(*query.m_collisionObject, query.child);
    if (!c) return false;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.distance = query.m_closestHitFraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(query.normal).Normalized();
    return true;
}

void PhysicsWorld::Clear() {
    _contacts.Clear();
    for (const StaticEntry& entry : _statics) entry.collider->_registered = false;
    for (Rigidbody* rb : _bodies) {
        for (Collider* c : rb->_colliders) {
            c->_registered = false;
            c->_body = nullptr;
            c->_childOfBody = false;
        }
        rb->_colliders.clear();
        rb->_body->setCollisionShape(rb->_shape.get());  // it may have been a collider's own shape
        while (rb->_shape->getNumChildShapes() > 0)
            rb->_shape->removeChildShapeByIndex(rb->_shape->getNumChildShapes() - 1);
        rb->_registered = false;
        rb->_storedVelocity = {};
        rb->_storedAngularVelocity = {};
    }
    _statics.clear();
    _bodies.clear();
    _bt.reset();  // Bullet drops the proxies of the objects still in it; the components own the objects
    _nextId = 1;
    _filtersDirty = false;  // the next world's proxies are made from the current matrix
}

void PhysicsWorld::SetGravity(Vec3 g) {
    _gravity = g;
    if (_bt) _bt->world.setGravity(ToBt(g));
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) return;
    const uint32_t rowA = collide ? _matrix[a] | LayerMask::Of(b) : _matrix[a] & ~LayerMask::Of(b);
    const uint32_t rowB = collide ? _matrix[b] | LayerMask::Of(a) : _matrix[b] & ~LayerMask::Of(a);
    if (rowA == _matrix[a] && rowB == _matrix[b]) return;
    _matrix[a] = rowA;
    _matrix[b] = rowB;
    // Proxies already in the world were made under the old matrix (rebuilding them changes Bullet's
    // pair order, so only when there are any).
    _filtersDirty = _bt != nullptr;
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) return false;
    return (_matrix[a] & LayerMask::Of(b)) != 0;
}

void PhysicsWorld::ResetSettings() {
    _matrix.fill(0xFFFFFFFFu);
    _filtersDirty = _bt != nullptr;
    SetGravity({0.0f, -9.81f, 0.0f});
}

}  // namespace engine
