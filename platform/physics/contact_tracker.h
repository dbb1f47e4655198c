// Turns the contact manifolds of a physics step into contact events, one per collider pair per step,
// and delivers them to the components of both colliders' objects. Engine use.
//
// A pair starts when its shapes overlap (a contact point at distance <= 0) and lasts while Bullet keeps
// any contact point for it, so resting contacts do not flicker. Pairs are kept sorted by the colliders'
// registration serials, which makes the event order independent of memory addresses. All buffers are
// reused from step to step.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/vec.h"

class btDispatcher;

namespace engine {

class Collider;
class GameObject;

class ContactTracker {
  public:
    ContactTracker();
    // Reads the touching pairs from the step's manifolds and works out this step's events.
    void Gather(btDispatcher& dispatcher);
    // Delivers exits left by removed colliders, then this step's events.
    void Dispatch();
    // The collider leaves the world: its pairs end, and with `notify` every trigger pair that had
    // entered gets its exit at the next dispatch.
    void Removed(Collider& collider, bool notify);
    // Forgets every pair and pending event (scene unload).
    void Clear();

  private:
    enum class EventKind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

    struct Pair {
        uint64_t key = 0;
        Collider* a = nullptr;  // lower serial
        Collider* b = nullptr;
        Vec3 point;
        Vec3 normal;  // from b towards a
        float distance = 0.0f;
        uint32_t order = 0;  // place among the step's contact points, the last word between equals
        bool trigger = false;
        bool entered = false;
        bool dead = false;
    };
    struct Event {
        EventKind kind;
        bool ended;  // index into _ended rather than _active
        uint32_t index;
    };
    struct PendingExit {
        std::shared_ptr<Collider> a;
        std::shared_ptr<Collider> b;
        std::shared_ptr<GameObject> bodyA;  // the bodies' objects when they differ from the colliders'
        std::shared_ptr<GameObject> bodyB;
    };

    void Deliver(const Event& event);

    std::vector<Pair> _touches;  // this step's contacts, one per pair after sorting
    std::vector<Pair> _active;   // live pairs, sorted by key
    std::vector<Pair> _next;
    std::vector<Pair> _ended;
    std::vector<Event> _events;
    std::vector<PendingExit> _pending;
    std::vector<PendingExit> _delivering;
    uint64_t _generation = 0;  // bumped by Clear so a dispatch interrupted by a scene load stops
};

}  // namespace engine
