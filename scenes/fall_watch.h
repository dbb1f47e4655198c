// Ends the run when the player's fish has dropped off the track. The racer stops itself when it
// falls, and its health drain stops with it, so without this the run would never be lost: the fish
// would sink for ever under a HUD that still shows. One game-over request, made once the body is
// well below the track, hands the run to the lose panel the usual way (0.5 s later).
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace scenes {

class FallWatch : public engine::Component {
  public:
    // The player's moving body.
    engine::Ref<engine::GameObject> body;
    // Height below which the fish has surely left the track (the racer gives up at -0.1).
    float lostHeight = -2.0f;

    void Update() override;

  private:
    bool _reported = false;
};

}  // namespace scenes
