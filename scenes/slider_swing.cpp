#include "scenes/slider_swing.h"

#include <cmath>

namespace scenes {

std::shared_ptr<const engine::AnimatorController> SliderSwing::Controller(float sweepSeconds) {
    auto controller = std::make_shared<engine::AnimatorController>("SliderSwing");
    controller->AddState("Swing", sweepSeconds, true);
    return controller;
}

void SliderSwing::LateUpdate() {
    if (!slider || !animator) return;
    const float time = animator->normalizedTime();
    const float phase = time - std::floor(time);
    // A triangle wave: up during the first half of the play, down during the second.
    slider->SetNormalizedValue(phase < 0.5f ? phase * 2.0f : 2.0f - phase * 2.0f);
}

}  // namespace scenes
