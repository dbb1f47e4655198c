/*
 * Checks how frame time turns into fixed steps, how time scale affects both kinds of update, and
 * that the clocks do not drift. StepCounter counts its calls and keeps the last deltaTime seen in
 * each, since that value depends on which callback reads it.
 */
#include <gtest/gtest.h>

#include "platform/core/objects.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

struct StepCounter : Component {
    int fixed = 0;
    int updates = 0;
    // Starts at -1 so that a callback that never ran differs from one that saw a delta of zero.
    float fixedDelta = -1;
    float updateDelta = -1;
    void FixedUpdate() override {
        ++fixed;
        fixedDelta = Time::deltaTime();
    }
    void Update() override {
        ++updates;
        updateDelta = Time::deltaTime();
    }
};

class TimeTest : public EngineTest {};

}  // namespace

TEST_F(TimeTest, FixedStepsPerFrameFollowTheAccumulatedTime) {
    struct Case {
        float frameSeconds;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {0.02f, 10, 10},      // one step a frame
        {1.0f / 60, 60, 50},  // 50 steps in a second at 60 fps
        {0.05f, 2, 5},        // 2.5 steps a frame, the remainder carried
        {1.0f, 1, 16},        // clamped to 1/3 s
    };
    for (const Case& c : cases) {
        // Clears the carried remainder and the previous case's counter, so the cases stay
        // independent.
        Engine::Reset();
        auto counter = GameObject::Create("c")->AddComponent<StepCounter>();
        Frames(c.frames, c.frameSeconds);
        EXPECT_EQ(counter->fixed, c.expectedSteps) << c.frameSeconds;
        EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f);
    }
}

TEST_F(TimeTest, TimeScaleZeroFreezesFixedStepsButNotUpdates) {
    auto counter = GameObject::Create("c")->AddComponent<StepCounter>();
    Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_EQ(counter->fixed, 0);
    EXPECT_EQ(counter->updates, 5);
    EXPECT_FLOAT_EQ(counter->updateDelta, 0.0f);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    Time::SetTimeScale(1.0f);
    Frames(1);
    // Just one step: the five frozen frames left no backlog to catch up on.
    EXPECT_EQ(counter->fixed, 1);
}

TEST_F(TimeTest, ClockIsExactOverLongRuns) {
    Frames(50 * 3600, 0.02f);  // an hour of frames
    // 180000 frames of 20000 us make 3.6e9, more than a 32-bit int holds, hence the LL literal.
    EXPECT_EQ(Time::timeUs(), 3600LL * 1000000);
    EXPECT_EQ(Time::fixedTimeUs(), 3600LL * 1000000);
}
