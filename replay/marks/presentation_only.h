// Marks an object as drawn only: no game rule reads or moves it (HUD counters, pop-ups, effects that
// follow the fish). A recorded run's state hash leaves such objects out, so the display can grow
// without changing what a replay checks. The mark covers its own object, not the children.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace replay {

class PresentationOnly final : public engine::Component {
  public:
    // Run for every object of a scene when a run is hashed: an exact type test, cheaper than a cast.
    static bool On(const engine::GameObject& obj);
    // Marks `root` and every object below it.
    static void MarkTree(engine::GameObject& root);
};

}  // namespace replay
