// The HUD's health bar: a slider scaled 0..maxHealth that glides to each announced health value.
// It subscribes to the health component created last, so the scene's Health must wake first.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

class HealthBar : public engine::Component {
  public:
    // One colour stop of the bar's gradient.
    struct ColorKey {
        float time = 0.0f;
        engine::Rgba color;
    };

    engine::Ref<engine::Slider> slider;
    // Kept for the scene's look; the fill keeps the colour the scene gives it.
    std::vector<ColorKey> gradient;
    engine::Ref<engine::Image> fill;

    // Listener of Health's change notification; value is the new health in health units.
    void HandleHealthChanged(float value);
    // Moves the slider from its present value to target over updateSpeedSeconds.
    engine::Routine ChangeToPct(float target);

    void Awake() override;
    void Start() override;

  private:
    float updateSpeedSeconds = 0.5f;
};
