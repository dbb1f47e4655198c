// A bot that plays a level as a finger would: it taps the PLAY control, then keeps a finger on the
// input surface and drags it sideways, onto a connector over each gap, towards fish it can eat and
// upgrade gates, away from larger fish, degrade gates and the pick-ups that hinder it. It steers
// only through pointer events; it reads the scene to decide, as a player reads the screen.
#pragma once

#include <vector>

#include "platform/core/game_object.h"
#include "platform/math/vec.h"

namespace app {

class AutoplayBot {
  public:
    // What the route planner counts for and against a route (in points).
    struct Weights {
        float startShift = 0.3f;         // per unit the first lane lies from where the fish is now
        float shift = 0.02f;             // per unit of sideways travel between two things met
        float eatFish = 4.0f;            // a fish of the fish's form or smaller, eaten
        float upgrade = 30.0f;           // an upgrade gate taken while a larger form is left
        float degrade = 60.0f;           // a degrade gate taken (deadly in the smallest form)
        float hinderingPickup = -60.0f;  // freeze (covers the screen) and invert (mirrors the steering)
        float speedPickup = 1.0f;
    };
    Weights weights;

    // Call once before every frame: decides and injects this frame's pointer events.
    void BeforeFrame();

    // Sideways position the bot aims for this frame (for tests and debugging).
    float target() const { return _target; }

  private:
    void PressPlay();
    void PressTryAgain(const engine::GameObject& losePanel);
    void Steer();
    // Something on the track ahead that the route has to reckon with.
    struct Thing {
        enum class Kind { Fish, Upgrade, Degrade, Pickup, Connector } kind;
        float z = 0.0f;     // where it is met (connectors: where they start)
        float zEnd = 0.0f;  // connectors: where they end
        float x = 0.0f;
        float reach = 0.0f;  // sideways distance within which it is met
        int fishKind = 0;
        float value = 0.0f;  // pick-ups
        float x2 = 0.0f;     // connectors: the other connector of a pair
        bool hasX2 = false;
    };

    float ChooseTarget(float playerZ, float current) const;
    // What lies within sight ahead of `playerZ`, nearest first.
    std::vector<Thing> GatherAhead(float playerZ) const;
    // The sideways position to head for now on the best route through `things`.
    float PlanRoute(const std::vector<Thing>& things, float playerZ, float current, int form,
                    int lastForm) const;

    static constexpr int kPointer = 0;
    int _sceneIndex = -1;
    int _playFrames = 0;  // frames since the PLAY tap began (0: not tapped in this scene)
    int _loseFrames = 0;  // frames the lose panel has been showing
    bool _fingerDown = false;
    engine::Vec2 _finger{540.0f, 600.0f};
    float _target = 0.0f;
};

}  // namespace app
