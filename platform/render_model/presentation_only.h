// Marks an object as drawn only: no game rule reads or moves it (HUD counters, pop-ups, effects that
// follow the fish). A recorded run's state hash leaves such objects out, so the display can grow
// without changing what a replay checks. The mark covers its own object, not the children.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace engine {

class PresentationOnly final : public Component {
  public:
    // Run for every object of a scene when a run is hashed: an exact type test, cheaper than a cast.
    static bool On(const GameObject& obj);
    // Marks `root` and every object below it.
    static void MarkTree(GameObject& root);
};

}  // namespace engine
