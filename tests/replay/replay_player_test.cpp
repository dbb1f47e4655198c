// Playback feeds each recorded event in the frame it arrived in, with the recorded delta and screen
// size; a recorded loss of focus releases the keys and runs the game's pause, as the window does.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/core/time.h"
#include "platform/settings/settings.h"
#include "platform/ui/input.h"
#include "platform/ui/screen.h"
#include "replay/replay_player.h"
#include "support/engine_fixture.h"

namespace {

using replay::ReplayPlayer;
using replay::ReplayScript;

// A three-frame run: a key goes down in frame 1, focus is lost in frame 2, the screen shrinks in
// frame 3. The hashes are made up; only the feeding is checked here.
std::string Script() {
    replay::StateHash h;
    std::string parts;
    for (size_t i = 0; i < replay::StateHash::kPartCount; ++i) {
        h.SetPart(static_cast<replay::StateHash::Part>(i), 0);
        parts += ' ';
        parts += replay::StateHash::kPartNames[i];
        parts += "=0000000000000000";
    }
    char combined[17];
    std::snprintf(combined, sizeof combined, "%016llx", static_cast<unsigned long long>(h.Combined()));
    return "reefrun-replay 1\ngame 0.1\nseed 9\nstart 0\nscreen 540 960\nbot 0\nsetting volume 3\nrun\n"
           "k d 40\nf 20000\nfocus lost\nf 250000\nscreen 270 480\nf 0\nend 3 " +
           std::string(combined) + parts + "\n";
}

class ReplayPlayerTest : public EngineTest {};

TEST_F(ReplayPlayerTest, FeedsEventsDeltasAndScreenFrameByFrame) {
    ReplayScript script;
    std::string error;
    ASSERT_TRUE(ReplayScript::Parse(Script(), "three.replay", script, error)) << error;
    ReplayPlayer player(std::move(script), "three.replay");
    int pauses = 0;
    player.onFocusLost = [&pauses] { ++pauses; };
    player.Prepare(false);
    EXPECT_EQ(engine::Screen::width(), 540);
    EXPECT_EQ(engine::Settings::GetInt("volume", -1), 3);  // an in-memory store seeded from the file
    EXPECT_FALSE(engine::Settings::Store().IsPersistent());

    const engine::Key key = static_cast<engine::Key>(40);
    const int64_t measured = 99999;  // what a window would have measured: the recorded delta wins
    const struct {
        int64_t deltaUs;
        bool keyHeld;
        int pauses;
        int screenWidth;
    } expected[] = {{20000, true, 0, 540}, {250000, false, 1, 540}, {0, false, 1, 270}};
    for (const auto& e : expected) {
        ASSERT_FALSE(player.Finished());
        player.BeforeFrame();
        const int64_t delta = player.FrameDelta(measured);
        EXPECT_EQ(delta, e.deltaUs);
        engine::Engine::Frame(delta);
        player.AfterFrame();
        EXPECT_EQ(engine::Input::GetKey(key), e.keyHeld) << "frame " << engine::Time::frameCount();
        EXPECT_EQ(pauses, e.pauses) << "frame " << engine::Time::frameCount();
        EXPECT_EQ(engine::Screen::width(), e.screenWidth) << "frame " << engine::Time::frameCount();
    }
    EXPECT_TRUE(player.Finished());
    engine::Input::Reset();
}

}  // namespace
