#include "fish/health_bar.h"

#include "fish/health.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"

void HealthBar::Awake() {
    // Never removed: the bar and the health component live and die with the same scene.
    Health::instance->OnHealthPctChanged +=
        Kelvo::Events::Bind(Self<HealthBar>().Shared(), &HealthBar::HandleHealthChanged);
}

void HealthBar::Start() {
    slider->maxValue = Health::instance->maxHealth;
    slider->SetValue(Health::instance->maxHealth * 0.5f);
}

void HealthBar::HandleHealthChanged(float value) {
    // Earlier animations keep running; the one started last finishes last and wins.
    StartCoroutine(ChangeToPct(value));
}

engine::Routine HealthBar::ChangeToPct(float target) {
    const float start = slider->value();
    float elapsed = 0.0f;
    while (elapsed < updateSpeedSeconds) {
        elapsed += engine::Time::deltaTime();
        slider->SetValue(engine::mathf::Lerp(start, target, elapsed / updateSpeedSeconds));
        co_await engine::WaitForNextFrame{};
    }
    slider->SetValue(target);
}
