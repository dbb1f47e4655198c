// Tells a computer racer when its body runs into a hurdle volume (an object on the "Hurdle" layer);
// the racer stops there if the player can see it.
#pragma once

#include "platform/core/component.h"

class KxNpc;

class NpcHurdleContact : public engine::Component {
  public:
    // Scene wiring.
    engine::Ref<KxNpc> _npc;

    void OnTriggerEnter(engine::Collider& other) override;
};
