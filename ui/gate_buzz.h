// A short buzz of the phone each time a gate changes the player's fish to another form during the
// run. It sits on the HUD, so browsing the forms in the shop before the run buzzes nothing. Eating
// buzzes from the fish itself; a loss from the loss feedback.
#pragma once

#include <cstdint>

#include "fish/interaction_controller.h"
#include "platform/core/component.h"

class GateBuzz : public engine::Component {
  public:
    static constexpr int kMilliseconds = 35;

    // Scene wiring: the player's fish.
    engine::Ref<InteractionController> fish;

    void OnEnable() override;
    void LateUpdate() override;

  private:
    int32_t _form = -1;
};
