// A running level allocates nothing on the heap frame after frame, eating included: the bot plays
// level 1 (it eats fish on the way) and every operator new made inside the engine's frames is
// counted from shortly after PLAY until the level is won. The bot's own planning happens between
// frames and is not counted; the log capture is switched off, since the test harness keeps every
// line it sees.
#include <gtest/gtest.h>

#include "app/autoplay_bot.h"
#include "game_run.h"
#include "kit/fish_events/events_manager.h"
#include "support/alloc_counter.h"

namespace {

using game_test::GameRun;

class RunningFrameAllocations : public GameRun {};

int eaten = 0;
void CountEaten() {
    ++eaten;
}

TEST_F(RunningFrameAllocations, NoHeapAllocationInAFrameOfARunningLevelWithFishEaten) {
    harness.SetSeed(1);
    harness.LoadScene(1);
    app::AutoplayBot bot;
    // Past the title, the PLAY tap and the start of the run.
    RunUntil([] { return Menu().play; }, 5.0f, [&bot] { bot.BeforeFrame(); });
    ASSERT_TRUE(Menu().play);
    for (int i = 0; i < 50; ++i) {
        bot.BeforeFrame();
        harness.Step();
    }
    harness.log().SetRecording(false);
    eaten = 0;
    EventsManager::OnEatingFish().AddListener(&CountEaten);

    uint64_t allocations = 0;
    int frames = 0;
    for (; frames < 2000 && !Won(); ++frames) {
        bot.BeforeFrame();
        const uint64_t before = bench::AllocationCount();
        harness.Step();
        allocations += bench::AllocationCount() - before;
    }
    harness.log().SetRecording(true);
    EventsManager::OnEatingFish().RemoveListener(&CountEaten);
    ASSERT_TRUE(Won()) << LogTail();
    EXPECT_GT(eaten, 0) << "no fish eaten while counting";
    EXPECT_EQ(allocations, 0u) << "over " << frames << " frames";
}

}  // namespace
