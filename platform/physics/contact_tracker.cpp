/*
 * Compares the contact points left by a physics step with the collider pairs kept from the step
 * before, and tells the components on both sides what began, continues or ended. Gather runs
 * first: it reduces the points to one sorted entry per pair, merges them into _active and queues
 * events that refer to pairs by index. Dispatch then delivers those events. Handlers may remove
 * colliders or clear the tracker meanwhile, so removal only marks pairs dead, and a generation
 * count stops the loops. Exits caused by a removal wait in _pending for the next Dispatch, holding
 * shared ownership of what they need.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include "platform/core/engine_internal.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {

namespace {

std::shared_ptr<Collider> SharedOf(Collider& c) {
    return std::static_pointer_cast<Collider>(c.shared_from_this());
}

// The body's object when it is not the collider's own (a collider on a child of its body).
GameObject* BodyObject(const Collider& c) {
    Rigidbody* rb = c.attachedRigidbody();
    // Null for a collider on the body's own object keeps SendTo from delivering one event to that
    // object twice.
    if (!rb || &rb->gameObject() == &c.gameObject()) return nullptr;
    return &rb->gameObject();
}

std::shared_ptr<GameObject> SharedOf(GameObject* o) {
    return o ? o->shared_from_this() : nullptr;
}

// Runs `call` on every enabled component of the object, each guarded.
template <class F>
void SendToObject(GameObject& object, const char* callback, F& call) {
    if (!object.IsAlive() || !object.activeInHierarchy()) return;
    // `components` refers into the object, so the object must outlive the loop even if a handler
    // drops its last other owner.
    std::shared_ptr<GameObject> keep = object.shared_from_this();
    const auto& components = object.components();
    const size_t count = components.size();  // components added by a handler wait for the next event
    // Both bounds matter: with 3 components at the start, one added by a handler leaves the end at
    // 3, while one removed lowers it to 2.
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        std::shared_ptr<Component> c = components[i];
        // Checked at each turn, because an earlier handler of this same event may have disabled or
        // destroyed the component.
        if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
        Guarded(*c, callback, [&] { call(*c); });
    }
}

// One side of a contact: the collider's object, then its body's object if that is another one.
struct Side {
    // Neither member owns anything; the caller holds both objects for as long as the handlers run.
    Collider& collider;
    GameObject* bodyObject;
};

template <class F>
void SendTo(const Side& side, const char* callback, F&& call) {
    SendToObject(side.collider.gameObject(), callback, call);
    if (side.bodyObject) SendToObject(*side.bodyObject, callback, call);
}

// Each side is handed the other side's collider. Side a has the lower registration serial, so the
// collider registered first hears first.
void SendTriggerEnter(const Side& a, const Side& b) {
    SendTo(a, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(b.collider); });
    SendTo(b, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(a.collider); });
}
void SendTriggerStay(const Side& a, const Side& b) {
    SendTo(a, "OnTriggerStay", [&](Component& c) { c.OnTriggerStay(b.collider); });
    SendTo(b, "OnTriggerStay", [&](Component& c) { c.OnTriggerStay(a.collider); });
}
void SendTriggerExit(const Side& a, const Side& b) {
    SendTo(a, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(b.collider); });
    SendTo(b, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(a.collider); });
}

}  // namespace

ContactTracker::ContactTracker() {
    // Room for a busy scene's contacts, so that steps during play do not grow these lists.
    constexpr size_t kRoom = 256;
    for (auto* list : {&_touches, &_active, &_next, &_ended}) list->reserve(kRoom);
    _events.reserve(kRoom);
    _pending.reserve(kRoom);
    _delivering.reserve(kRoom);
}

void ContactTracker::Gather(btDispatcher& dispatcher) {
    _touches.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* c0 = ColliderAt(*m->getBody0(), pt.m_index0);
            Collider* c1 = ColliderAt(*m->getBody1(), pt.m_index1);
            // Contacts that name no registered collider are dropped here, since the key below is
            // built from registration serials.
            if (!c0 || !c1 || c0 == c1 || !c0->_registered || !c1->_registered) continue;
            if (c0->_body && c0->_body == c1->_body) continue;
            // Bullet's normal points from body 1 towards body 0.
            Vec3 normal = FromBt(pt.m_normalWorldOnB);
            Pair p;
            if (c0->_id < c1->_id) {
                p.a = c0;
                p.b = c1;
            } else {
                p.a = c1;
                p.b = c0;
                normal = -normal;
            }
            // The lower serial fills the high half, so a pair has one key whichever way round
            // Bullet lists it. Serials 3 and 7 give 3 * 2^32 + 7, which sorts after every pair
            // whose lower serial is 1 or 2.
            p.key = (static_cast<uint64_t>(p.a->_id) << 32) | p.b->_id;
            p.point = FromBt(pt.getPositionWorldOnB());
            p.normal = normal;
            p.distance = pt.getDistance();
            p.trigger = p.a->_isTrigger || p.b->_isTrigger;
            p.order = static_cast<uint32_t>(_touches.size());
            _touches.push_back(p);
        }
    }
    // One entry per pair: the deepest point, the first found of equally deep ones. (std::sort leaves
    // equal elements in an order of its own, which differs between the desktop's standard library
    // and the browser's; the order field makes every comparison decided.)
    std::sort(_touches.begin(), _touches.end(), [](const Pair& x, const Pair& y) {
        if (x.key != y.key) return x.key < y.key;
        return x.distance != y.distance ? x.distance < y.distance : x.order < y.order;
    });
    // std::unique keeps the first of each run of equal keys. Points of one pair at 0.01, -0.02 and
    // -0.02 sort to -0.02 (order 1), -0.02 (order 2), 0.01, and order 1 stays.
    _touches.erase(std::unique(_touches.begin(), _touches.end(),
                               [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                   _touches.end());

    // Merge with the live pairs (both sorted by key).
    _next.clear();
    _ended.clear();
    _events.clear();
    size_t i = 0, j = 0;
    auto add = [&](EventKind kind, bool ended, size_t index) {
        _events.push_back({kind, ended, static_cast<uint32_t>(index)});
    };
    // With live pairs (1,2) and (1,3) and touches (1,3) and (2,3), the walk ends (1,2), continues
    // (1,3) and starts (2,3). Entries reach _next in key order, so the result needs no sorting.
    while (i < _active.size() || j < _touches.size()) {
        // Removed has already queued any exit this pair owes, so it is dropped without an event
        // and without following its collider pointers.
        if (i < _active.size() && _active[i].dead) {
            ++i;
            continue;
        }
        if (j >= _touches.size() || (i < _active.size() && _active[i].key < _touches[j].key)) {
            const Pair& gone = _active[i++];
            // A solid pair ends silently, and so does a trigger pair whose enter was not
            // delivered.
            if (gone.trigger && gone.entered) {
                _ended.push_back(gone);
                add(EventKind::TriggerExit, true, _ended.size() - 1);
            }
        } else if (i >= _active.size() || _touches[j].key < _active[i].key) {
            const Pair& t = _touches[j++];
            if (t.distance > 0.0f) continue;  // near but not yet overlapping
            _next.push_back(t);
            add(t.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, false, _next.size() - 1);
        } else {
            // The copy carries `entered` over from the earlier step; only the contact data is
            // refreshed.
            Pair p = _active[i++];
            const Pair& t = _touches[j++];
            p.point = t.point;
            p.normal = t.normal;
            p.distance = t.distance;
            _next.push_back(p);
            if (!p.entered)
                add(p.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, false, _next.size() - 1);
            else if (p.trigger)
                add(EventKind::TriggerStay, false, _next.size() - 1);
        }
    }
    // Event indices were taken from _next and become valid for _active with this swap.
    _active.swap(_next);
}

void ContactTracker::Dispatch() {
    const uint64_t generation = _generation;
    _delivering.swap(_pending);  // exits queued by handlers below wait for the next step
    for (size_t k = 0; k < _delivering.size(); ++k) {
        // A copy, because a handler that leads to Clear empties _delivering while this exit's
        // owners are still in use.
        PendingExit exit = _delivering[k];
        SendTriggerExit({*exit.a, exit.bodyA.get()}, {*exit.b, exit.bodyB.get()});
        // Clear has already emptied both lists, so nothing is left to tidy up.
        if (generation != _generation) return;
    }
    _delivering.clear();
    for (size_t k = 0; k < _events.size(); ++k) {
        Deliver(_events[k]);
        if (generation != _generation) return;
    }
}

void ContactTracker::Deliver(const Event& event) {
    if (event.ended) {
        std::shared_ptr<Collider> a = SharedOf(*_ended[event.index].a), b = SharedOf(*_ended[event.index].b);
        std::shared_ptr<GameObject> bodyA = SharedOf(BodyObject(*a)), bodyB = SharedOf(BodyObject(*b));
        SendTriggerExit({*a, bodyA.get()}, {*b, bodyB.get()});
        return;
    }
    Pair& live = _active[event.index];
    if (live.dead) return;  // a collider left during this dispatch
    // Set before the handlers run: if one of them disables a collider, Removed must find the pair
    // entered to queue its exit.
    if (event.kind != EventKind::TriggerStay) live.entered = true;
    // Held while handlers run: they may end the scene.
    std::shared_ptr<Collider> a = SharedOf(*live.a), b = SharedOf(*live.b);
    std::shared_ptr<GameObject> bodyA = SharedOf(BodyObject(*a)), bodyB = SharedOf(BodyObject(*b));
    const Side sideA{*a, bodyA.get()}, sideB{*b, bodyB.get()};
    switch (event.kind) {
        case EventKind::TriggerEnter:
            SendTriggerEnter(sideA, sideB);
            break;
        case EventKind::TriggerStay:
            SendTriggerStay(sideA, sideB);
            break;
        case EventKind::CollisionEnter: {
            // Contact data is copied out of `live` before any handler runs, since Clear may empty
            // _active. If a rests on b with normal (0, 1, 0), b's side receives (0, -1, 0).
            Collision toA{b.get(), b->attachedRigidbody(), live.point, live.normal};
            Collision toB{a.get(), a->attachedRigidbody(), live.point, -live.normal};
            SendTo(sideA, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(toA); });
            SendTo(sideB, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(toB); });
            break;
        }
        // Gather queues exits only with `ended` set, and those returned above.
        case EventKind::TriggerExit:
            break;
    }
}

void ContactTracker::Removed(Collider& collider, bool notify) {
    for (Pair& p : _active) {
        if (p.dead || (p.a != &collider && p.b != &collider)) continue;
        // Marked rather than erased, because queued events hold indices into _active that erasing
        // would shift. The next Gather drops the entry.
        p.dead = true;
        // The body objects are looked up now, so this must run before the collider is detached
        // from its body, as RemoveCollider does.
        if (notify && p.trigger && p.entered)
            _pending.push_back(
                {SharedOf(*p.a), SharedOf(*p.b), SharedOf(BodyObject(*p.a)), SharedOf(BodyObject(*p.b))});
    }
}

void ContactTracker::Clear() {
    // Dispatch compares this count after each delivery, which is how it notices a Clear made from
    // inside a handler.
    ++_generation;
    _touches.clear();
    _active.clear();
    _next.clear();
    _ended.clear();
    _events.clear();
    _pending.clear();
    _delivering.clear();
}

}  // namespace engine
