// A bot that plays a level as a finger would: it taps the PLAY control, then keeps a finger on the
// input surface and drags it sideways, onto a connector over each gap, towards fish it can eat and
// upgrade gates, away from larger fish, degrade gates and the pick-ups that hinder it. It steers
// only through pointer events; it reads the scene to decide, as a player reads the screen.
#pragma once

#include "platform/math/vec.h"

namespace app {

class AutoplayBot {
  public:
    // Call once before every frame: decides and injects this frame's pointer events.
    void BeforeFrame();

    // Sideways position the bot aims for this frame (for tests and debugging).
    float target() const { return _target; }

  private:
    void PressPlay();
    void Steer();
    float ChooseTarget(float playerZ, float current) const;

    static constexpr int kPointer = 0;
    int _sceneIndex = -1;
    int _playFrames = 0;  // frames since the PLAY tap began (0: not tapped in this scene)
    bool _fingerDown = false;
    engine::Vec2 _finger{540.0f, 600.0f};
    float _target = 0.0f;
};

}  // namespace app
