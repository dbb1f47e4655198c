#include "render/redraw_gate.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace engine;

namespace {

constexpr int64_t kFrameUs = 16667;

struct GateRun {
    RedrawGate gate;
    int64_t now = 0;
    int drawn = 0;
    float water = 0.0f;
    // `frames` frames of the same content; returns how many were drawn.
    int Frames(uint64_t content, int frames) {
        int drawnHere = 0;
        for (int i = 0; i < frames; ++i) {
            now += kFrameUs;
            const RedrawGate::Frame f = gate.Next(content, now, false);
            drawnHere += f.draw;
            water = f.waterSeconds;
        }
        drawn += drawnHere;
        return drawnHere;
    }
};

}  // namespace

TEST(RedrawGateTest, AStillPictureIsDrawnUntilTheWaterHoldsThenNotAgain) {
    GateRun run;
    const int framesToHold = static_cast<int>(RedrawGate::kWaterPlaysOnUs / kFrameUs) + 1;
    // The water plays on for a moment after the last change: each of those frames differs.
    EXPECT_EQ(run.Frames(7, framesToHold), framesToHold);
    const float held = run.water;
    EXPECT_EQ(run.Frames(7, 600), 0);
    EXPECT_EQ(run.water, held);
}

TEST(RedrawGateTest, AChangeIsDrawnAndTheWaterGoesOnFromWhereItHeld) {
    GateRun run;
    run.Frames(1, 200);  // long still: the water holds
    const float held = run.water;
    EXPECT_EQ(run.Frames(2, 1), 1);
    EXPECT_NEAR(run.water - held, kFrameUs / 1e6f, 1e-4f);  // one frame on, no jump
    // Back to the earlier picture is a change too.
    EXPECT_EQ(run.Frames(1, 1), 1);
}

TEST(RedrawGateTest, WhileEverythingMovesTheWaterIsTheRealClock) {
    GateRun run;
    for (uint64_t frame = 0; frame < 300; ++frame) run.Frames(frame, 1);
    EXPECT_EQ(run.drawn, 300);
    EXPECT_EQ(run.water, static_cast<float>(static_cast<double>(run.now) / 1e6));
}

TEST(RedrawGateTest, ForcedOrForgottenFramesAreDrawnAlthoughStill) {
    GateRun run;
    run.Frames(3, 200);
    run.now += kFrameUs;
    EXPECT_TRUE(run.gate.Next(3, run.now, true).draw);
    run.gate.Forget();
    EXPECT_EQ(run.Frames(3, 5), 1);
}
