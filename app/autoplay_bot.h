// A bot that plays a level as a finger would: it taps the PLAY control, then keeps a finger on the
// input surface and drags it sideways, onto a connector over each gap, towards fish it can eat and
// upgrade gates and the pick-ups it values, away from larger fish, degrade gates and the pick-ups
// that hinder it. Once the steering is inverted it drags mirrored. After a lost run it taps TRY
// AGAIN and plays the level again. It steers only through pointer events; it reads the scene to
// decide, as a player reads the screen.
#pragma once

#include "app/autoplay_bot_route.h"
#include "platform/core/game_object.h"
#include "platform/math/vec.h"

class KxPlayerController;
class UIManager;

namespace app {

class AutoplayBot {
  public:
    using Weights = AutoplayBotRoute::Weights;
    // What the route planner counts for and against a route; read when a run starts.
    Weights weights;

    // Call once before every frame: decides and injects this frame's pointer events.
    void BeforeFrame();

    // Sideways position the bot aims for this frame (for tests and debugging).
    float target() const { return _target; }

  private:
    // A new scene (a level opened, or the same level again): start over with its title.
    void Arrive(const engine::Ref<UIManager>& menus);
    void PressPlay();
    void PressTryAgain(const engine::GameObject& losePanel);
    void Steer();
    void LiftFinger();

    static constexpr int kPointer = 0;
    engine::Ref<UIManager> _menus;  // the scene's menu component: tells one scene from the next
    engine::Ref<KxPlayerController> _player;
    AutoplayBotRoute _route;
    int _playFrames = 0;  // frames since the PLAY tap began (0: not tapped in this scene)
    int _loseFrames = 0;  // frames the lose panel has been showing
    bool _fingerDown = false;
    engine::Vec2 _finger{540.0f, 600.0f};
    float _target = 0.0f;
};

}  // namespace app
