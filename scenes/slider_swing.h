// Sweeps a slider back and forth on its animator's clock: one play of the animator's current state
// goes from the slider's minimum to its maximum and back. Setting the animator's speed to 0 stops the
// clock, and with it the slider, where it is.
#pragma once

#include <memory>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/component.h"
#include "platform/ui/slider.h"

namespace scenes {

class SliderSwing : public engine::Component {
  public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Animator> animator;

    // A one-state looping controller whose state lasts `sweepSeconds` (there and back).
    static std::shared_ptr<const engine::AnimatorController> Controller(float sweepSeconds);

    void LateUpdate() override;
};

}  // namespace scenes
