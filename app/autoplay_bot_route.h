// The autoplay bot's route through a level. When a run starts it surveys the track once: every
// fish, gate and pick-up, and the connectors over each gap, where they stand and what meeting them
// does. It then values, from the finish back to the start, every sideways lane at every thing for
// each of the fish's forms: the best score a route from there can still make, or death. Each frame
// the bot only reads that table at the next thing ahead, so steering costs a look-up over the
// lanes. When something ahead is gone that was not met, only the rows between the fish and the
// furthest such thing are worked out again: the rows beyond it never depended on it.
#pragma once

#include <vector>

#include "platform/core/game_object.h"

namespace app {

class AutoplayBotRoute {
  public:
    // What a route counts for and against (in points).
    struct Weights {
        float startShift = 0.3f;         // per unit the first lane lies from where the fish is now
        float shift = 0.02f;             // per unit of sideways travel between two things met
        float eatFish = 4.0f;            // a fish of the fish's form or smaller, eaten
        float upgrade = 30.0f;           // an upgrade gate taken while a larger form is left
        float degrade = 60.0f;           // a degrade gate taken (deadly in the smallest form)
        float hinderingPickup = -60.0f;  // freeze (covers the screen)
        float speedPickup = 1.0f;
        // The bot steers mirrored once the steering is inverted, so inverting neither helps nor
        // hinders it; the size-up grows the fish into danger as much as onto food.
        float invertPickup = 0.0f;
        float sizePickup = 0.0f;
        // Per unit off the middle that an invert pick-up is taken: as the steering flips, the fish
        // swings towards the mirrored side until the finger has crossed over.
        float invertSwing = 10.0f;
    };

    // Surveys the active scene's track and values every lane. `lastForm` is the largest form the
    // fish can grow into in this run.
    void Survey(const Weights& weights, int lastForm);
    // Forgets the track (the scene is gone).
    void Clear();
    bool surveyed() const { return _surveyed; }

    // The sideways position to head for now, from `x` at `z` along the track in form `form`.
    float Target(float z, float x, int form);

    static constexpr int kLanes = 47;
    static constexpr float kBounds = 2.3f;  // the outermost lanes
    static float LaneX(int lane);

  private:
    // Something on the track that a route has to reckon with.
    struct Thing {
        enum class Kind { Fish, Upgrade, Degrade, Pickup, Connector } kind;
        float z = 0.0f;  // where it is met
        float x = 0.0f;
        float reach = 0.0f;  // sideways distance within which it is met
        int fishKind = 0;
        float value = 0.0f;  // pick-ups
        float x2 = 0.0f;     // connectors: the other connector of a pair
        bool hasX2 = false;
        engine::Ref<engine::GameObject> object;  // none for connectors, which stay
        bool gone = false;     // left the track before it was met: no route reckons with it any more
        bool mirrors = false;  // an invert pick-up: the steering flips where it is taken
    };

    void GatherConnectors();
    void GatherContent();
    // Values every lane at every thing in [from, to), from the last back; the rows from `to` on
    // must be valued already.
    void Plan(size_t from, size_t to);
    // The first thing at or after `t` that has not gone (the count of things when there is none).
    size_t LiveFrom(size_t t) const;
    // A fish, gate or pick-up not yet marked, far enough beyond `z` that the fish cannot have met
    // it yet, whose object has left the scene or been switched off.
    static bool GoneUnmet(const Thing& thing, float z);
    // True when a thing between `z` and the sight ahead has gone without being met.
    bool SomethingAheadGone(float z) const;
    // Marks every thing from `z` on that has gone without being met and values again the rows that
    // led to one.
    void DropGone(float z);
    float& Value(size_t thing, int form, int lane) {
        return _value[(thing * static_cast<size_t>(_forms) + static_cast<size_t>(form)) * kLanes +
                      static_cast<size_t>(lane)];
    }

    Weights _weights;
    int _forms = 1;
    bool _surveyed = false;
    std::vector<Thing> _things;  // nearest first; gone things stay, marked, so no row moves
    // Best score of a route that meets thing t in lane i in form f (before t acts on it).
    std::vector<float> _value;
    size_t _next = 0;  // the first thing neither passed nor gone
};

}  // namespace app
