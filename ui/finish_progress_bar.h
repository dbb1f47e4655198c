// The way to the finish on the HUD: a bar that fills as the player's fish travels along the track,
// and is full once the fish is in the finish volume.
#pragma once

#include "fish/interaction_controller.h"
#include "platform/core/component.h"
#include "platform/ui/slider.h"
#include "racers/kx_base_character_controller.h"

class FinishProgressBar : public engine::Component {
  public:
    // Scene wiring: the bar (range 0..1) and the player's racer and fish.
    engine::Ref<engine::Slider> slider;
    engine::Ref<KxBaseCharacterController> racer;
    engine::Ref<InteractionController> fish;

    // Share of the way done, 0..1.
    float Progress() const;

    void Start() override;
    void LateUpdate() override;

  private:
    float _shown = -1.0f;
};
