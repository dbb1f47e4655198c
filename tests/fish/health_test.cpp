/*
 * Pins down how health changes, logs and announces itself. ModifyHealth first looks at the stored
 * value: inside 0 to the maximum it adds the amount unclamped, logs the fraction and raises
 * OnHealthPctChanged; outside, it only moves the value to the bound it passed. A recorder on the
 * same object collects the announced values, and the engine log shows the text. Enabling the
 * component resets health to half its maximum.
 */
#include "fish/health.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/objects.h"
#include "platform/ui/input.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Records every value the health component announces.
class HealthRecorder : public Component {
  public:
    std::vector<float> values;
    void OnChanged(float value) { values.push_back(value); }
};

class HealthTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Input state is static, so a key left down by one test could otherwise reach the next.
        Input::Reset();
        auto object = GameObject::Create("Player");
        health = object->AddComponent<Health>();
        recorder = object->AddComponent<HealthRecorder>();
        // Adding the component has already set health to 50. The recorder starts empty and
        // receives the new health in points, such as 48, not as a fraction.
        health->OnHealthPctChanged += Kelvo::Events::Bind(recorder.Shared(), &HealthRecorder::OnChanged);
    }
    void TearDown() override {
        Input::Reset();
        EngineTest::TearDown();
    }

    Ref<Health> health;
    Ref<HealthRecorder> recorder;
};

struct ModifyCase {
    float before;
    float amount;
    float after;
    const char* logLine;  // nullptr: nothing logged and nothing announced
};

class ModifyHealthTest : public HealthTest, public ::testing::WithParamInterface<ModifyCase> {};

}  // namespace

TEST_P(ModifyHealthTest, AppliesInsideTheRangeAndPutsAnOvershootBackOnItsBound) {
    const ModifyCase& c = GetParam();
    health->currentHealth = c.before;
    // Setting currentHealth directly raises no event, so the recorder is still empty and needs no
    // clearing.
    log.Clear();
    health->ModifyHealth(c.amount);
    EXPECT_FLOAT_EQ(health->currentHealth, c.after);
    if (c.logLine) {
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, c.logLine);
        EXPECT_EQ(recorder->values, std::vector<float>{c.after});
    } else {
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_TRUE(recorder->values.empty());
    }
}

// With a maximum of 100, 99 + 5 is stored as 104; the next call ignores its amount, so 104 - 2
// ends at 100, not 102.
INSTANTIATE_TEST_SUITE_P(Cases, ModifyHealthTest,
                         ::testing::Values(ModifyCase{50, -2, 48, "Current Health: 0.48"},
                                           // Leaves the range by one step, unclamped.
                                           ModifyCase{1, -2, -1, "Current Health: -0.01"},
                                           ModifyCase{99, 5, 104, "Current Health: 1.04"},
                                           // The next call of any amount puts it back on the bound it left.
                                           ModifyCase{-1, 5, 0, nullptr}, ModifyCase{-1, -2, 0, nullptr},
                                           ModifyCase{104, -2, 100, nullptr},
                                           ModifyCase{104, 7, 100, nullptr},
                                           // Both bounds are inside the range.
                                           ModifyCase{0, 2, 2, "Current Health: 0.02"},
                                           ModifyCase{100, -2, 98, "Current Health: 0.98"},
                                           // A zero change is still logged and announced.
                                           ModifyCase{3, 0, 3, "Current Health: 0.03"}));

TEST_F(HealthTest, StartsAtHalfItsMaximumWheneverEnabled) {
    EXPECT_FLOAT_EQ(health->currentHealth, 50.0f);
    health->ModifyHealth(-20.0f);
    health->SetEnabled(false);
    // Health is 30 when disabled; enabling discards that and takes half of the new 80, which is
    // 40.
    health->maxHealth = 80.0f;
    health->SetEnabled(true);
    EXPECT_FLOAT_EQ(health->currentHealth, 40.0f);
}

TEST_F(HealthTest, LogsTheChangeAsAFractionOfAnOtherMaximum) {
    health->maxHealth = 80.0f;
    health->currentHealth = 40.0f;
    // 40 - 2 = 38, and 38 / 80 = 0.475.
    health->ModifyHealth(-2.0f);
    EXPECT_TRUE(log.Contains("Current Health: 0.475"));
}

TEST_F(HealthTest, TheLastCreatedHealthIsTheInstance) {
    EXPECT_TRUE(Health::instance.Is(health));
    // The fixture's component held the instance until this one was created.
    auto second = GameObject::Create("Other")->AddComponent<Health>();
    EXPECT_TRUE(Health::instance.Is(second));
}

TEST_F(HealthTest, ListenersRunInSubscriptionOrderAndARemovedOneStops) {
    std::vector<int> calls;
    struct Tagged : Component {
        std::vector<int>* calls = nullptr;
        int tag = 0;
        void On(float) { calls->push_back(tag); }
    };
    auto a = GameObject::Create("A")->AddComponent<Tagged>();
    auto b = GameObject::Create("B")->AddComponent<Tagged>();
    a->calls = b->calls = &calls;
    a->tag = 1;
    b->tag = 2;
    health->OnHealthPctChanged += Kelvo::Events::Bind(a.Shared(), &Tagged::On);
    health->OnHealthPctChanged += Kelvo::Events::Bind(b.Shared(), &Tagged::On);
    health->ModifyHealth(1.0f);
    // A newly built binding with the same object and method matches the earlier one, so no handle
    // needs keeping. The first change calls 1 and then 2, the second only 2.
    health->OnHealthPctChanged -= Kelvo::Events::Bind(a.Shared(), &Tagged::On);
    health->ModifyHealth(1.0f);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST_F(HealthTest, WithoutListenersAChangeStillAppliesAndLogs) {
    health->OnHealthPctChanged -= Kelvo::Events::Bind(recorder.Shared(), &HealthRecorder::OnChanged);
    health->ModifyHealth(-2.0f);
    EXPECT_FLOAT_EQ(health->currentHealth, 48.0f);
    EXPECT_TRUE(log.Contains("Current Health: 0.48"));
}

TEST_F(HealthTest, TheSpaceKeyAddsTwoInTheFrameItWentDown) {
    Frames(1);
    Input::InjectKeyDown(Key::Space);
    // Adding 2 for each held frame would give 56 rather than 52.
    Frames(3);  // held for three frames: counted once
    EXPECT_FLOAT_EQ(health->currentHealth, 52.0f);
}
