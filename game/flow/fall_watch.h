// Ends the run when the player's fish has dropped off the track. The racer stops itself when it
// falls, and its health drain stops with it, so without this the run would never be lost: the fish
// would sink for ever (or, pushed on by the fall, lie still on the next platform) under a HUD that
// still shows. One game-over request, made when the body drops below the height at which the racer
// gives up, hands the run to the lose panel the usual way (0.5 s later).
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "racers/kx_base_character_controller.h"

class FallWatch : public engine::Component {
  public:
    // The player's moving body.
    engine::Ref<engine::GameObject> body;
    // The racer's fall test: a body strictly below this height has left the track.
    float lostHeight = KxBaseCharacterController::kFallHeight;

    void Update() override;
    // True once the fall has been reported.
    bool fell() const { return _reported; }

  private:
    bool _reported = false;
};
