/*
 * Checks that the slider follows the health component: half the maximum at first, then a timed
 * glide to the announced value, kept within the slider's ends. ModifyHealth starts a glide and
 * later frames carry it out, so the tests step time before reading the slider.
 */
#include "fish/health_bar.h"

#include <gtest/gtest.h>

#include "fish/health.h"
#include "platform/core/objects.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// A HUD with its bar, woken after the scene's health component as a level scene wires it.
class HealthBarTest : public EngineTest {
  protected:
    void Build(float maxHealth = 100.0f) {
        // Holds back waking until the fields are set; otherwise Health would start from half of
        // its default maximum, 50, instead of 40 for a maximum of 80.
        ConstructionScope scope;
        health = GameObject::Create("Player")->AddComponent<Health>();
        health->maxHealth = maxHealth;
        auto hud = GameObject::Create("HUD");
        slider = GameObject::Create("Slider", &hud->transform())->AddComponent<Slider>();
        bar = hud->AddComponent<HealthBar>();
        bar->slider = slider;
    }

    Ref<Health> health;
    Ref<Slider> slider;
    Ref<HealthBar> bar;
};

}  // namespace

TEST_F(HealthBarTest, ShowsHalfOfTheMaximumBeforeAnyChange) {
    Build(80.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(slider->maxValue, 80.0f);
    EXPECT_FLOAT_EQ(slider->value(), 40.0f);
}

TEST_F(HealthBarTest, GlidesToTheNewValueOverHalfASecond) {
    Build();
    Frames(1, 0.1f);
    health->ModifyHealth(-10.0f);  // 50 -> 40
    Frames(2, 0.1f);
    EXPECT_GT(slider->value(), 40.0f);
    EXPECT_LT(slider->value(), 50.0f);
    Frames(4, 0.1f);
    EXPECT_FLOAT_EQ(slider->value(), 40.0f);
}

TEST_F(HealthBarTest, TheChangeStartedLastIsTheValueAtRest) {
    Build();
    Frames(1, 0.1f);
    health->ModifyHealth(-2.0f);  // 48
    Frames(2, 0.1f);
    health->ModifyHealth(5.0f);  // 53, while the first glide still runs
    // One second outlasts both glides; if the first one wrote last, the bar would rest at 48.
    Frames(10, 0.1f);
    EXPECT_FLOAT_EQ(slider->value(), 53.0f);
}

TEST_F(HealthBarTest, AnOvershootShowsAsAnEmptyOrFullBar) {
    Build();
    Frames(1, 0.1f);
    // A direct write announces nothing, so the bar moves only for the ModifyHealth call: 1 - 2 =
    // -1, drawn as 0.
    health->currentHealth = 1.0f;
    health->ModifyHealth(-2.0f);
    Frames(10, 0.1f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    health->currentHealth = 99.0f;
    health->ModifyHealth(5.0f);
    Frames(10, 0.1f);
    EXPECT_FLOAT_EQ(slider->value(), 100.0f);
}
