// Recorded runs of the whole game, in the process: the bot's run of every level, and one that wins
// level 1 and goes on into level 2, replay to the same hashes; a tuning value changed during the
// playback makes it stop at the first checkpoint after the change, naming the part it moved; a run
// raced against computer racers replays with them.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "../app/game_run.h"
#include "app/autoplay_bot.h"
#include "config/game_config.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/random/random.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "scenes/level_scene.h"

namespace {

using replay::ReplayEvent;
using replay::ReplayPlayer;
using replay::ReplayRecorder;
using replay::ReplayScript;

constexpr int64_t kFrameUs = 16667;  // the headless run's 60 Hz

class ReplayRun : public game_test::GameRun {
  protected:
    void SetUp() override {
        GameRun::SetUp();
        path = std::filesystem::temp_directory_path() /
               ("reef_replay_run_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".replay");
    }
    void TearDown() override {
        std::filesystem::remove(path);
        GameRun::TearDown();
    }

    // The bot plays `level` for `seconds` of game time from a fresh engine, as `reefrun --headless
    // --autoplay --record` does; returns the final state.
    replay::ReplayCheckpoint Record(int level, uint64_t seed, float seconds, std::optional<int> rivals = {}) {
        harness.Reset();
        engine::Settings::Open(":memory:");
        engine::Random::InitState(seed);
        std::string error;
        scenes::SetRivalsForEveryLevel(rivals);
        auto recorder = ReplayRecorder::Open(path.string(), seed, level, true, rivals, error);
        EXPECT_TRUE(recorder) << error;
        if (!recorder) return {};
        scenes::RegisterGameBuild();
        engine::SceneManager::LoadSceneNow(level);
        app::AutoplayBot bot;
        const int frames = static_cast<int>(seconds * 1e6f / kFrameUs);
        for (int i = 0; i < frames; ++i) {
            bot.BeforeFrame();
            engine::Engine::Frame(recorder->FrameDelta(kFrameUs));
            recorder->AfterFrame();
        }
        const replay::ReplayCheckpoint final = recorder->Finish();
        scenes::SetRivalsForEveryLevel(std::nullopt);  // playback must take the count from the file
        return final;
    }

    // Plays the recording back from a fresh engine, as `reefrun --headless --replay` does; `beforeFrame`
    // runs before each frame with its number.
    std::unique_ptr<ReplayPlayer> Play(const std::function<void(int frame)>& beforeFrame = {}) {
        ReplayScript script;
        std::string error;
        EXPECT_TRUE(ReplayScript::Load(path.string(), script, error)) << error;
        harness.Reset();
        auto player = std::make_unique<ReplayPlayer>(std::move(script), path.filename().string());
        player->Prepare(false);
        scenes::SetRivalsForEveryLevel(player->header().rivals);
        scenes::RegisterGameBuild();
        engine::SceneManager::LoadSceneNow(player->header().startScene);
        for (int frame = 1; !player->Finished(); ++frame) {
            if (beforeFrame) beforeFrame(frame);
            player->BeforeFrame();
            engine::Engine::Frame(player->FrameDelta(kFrameUs));
            player->AfterFrame();
        }
        player->Finish();
        scenes::SetRivalsForEveryLevel(std::nullopt);
        return player;
    }

    std::filesystem::path path;
};

TEST_F(ReplayRun, EveryLevelReplaysToTheRecordedHash) {
    for (int level = 1; level <= scenes::kLevelCount; ++level) {
        const replay::ReplayCheckpoint recorded = Record(level, static_cast<uint64_t>(level), 4.0f);
        auto player = Play();
        EXPECT_TRUE(player->Matched()) << "level " << level << ": " << player->Report();
        EXPECT_EQ(player->finalHash(), recorded.hash) << "level " << level;
    }
}

TEST_F(ReplayRun, ARunThatMovesOnToTheNextLevelReplays) {
    // Level 1 is won within 12 s; the reward panel moves on to level 2 three seconds after it shows.
    Record(1, 4, 24.0f);
    ASSERT_EQ(SceneIndex(), 2) << "the bot's run did not reach level 2" << LogTail();
    auto player = Play();
    EXPECT_TRUE(player->Matched()) << player->Report();
    EXPECT_EQ(SceneIndex(), 2);
}

TEST_F(ReplayRun, ARunAgainstRivalsReplaysWithThem) {
    const replay::ReplayCheckpoint recorded = Record(1, 5, 3.0f, 3);
    const replay::ReplayCheckpoint alone = Record(1, 5, 3.0f);
    ASSERT_NE(recorded.hash, alone.hash) << "the rivals left no trace in the state";
    Record(1, 5, 3.0f, 3);
    auto player = Play();
    EXPECT_EQ(player->header().rivals, 3);
    EXPECT_TRUE(player->Matched()) << player->Report();
    EXPECT_EQ(player->finalHash(), recorded.hash);
}

TEST_F(ReplayRun, AChangedTuningValueFailsAtTheCheckpointAfterIt) {
    Record(1, 2, 6.0f);
    ReplayScript script;
    std::string error;
    ASSERT_TRUE(ReplayScript::Load(path.string(), script, error)) << error;
    // From frame 180 on, drags steer half as far again. The first drag after it that moves the
    // pointer is where the runs part; the first checkpoint at or after that frame must report it.
    constexpr int kChangeFrame = 180;
    int firstDrag = 0;
    engine::Vec2 last;
    for (size_t f = 0; f < script.frames.size() && !firstDrag; ++f)
        for (uint32_t i = 0; i < script.frames[f].eventCount; ++i) {
            const ReplayEvent& e = script.events[script.frames[f].firstEvent + i];
            if (e.kind == ReplayEvent::Kind::PointerMove && static_cast<int>(f) + 1 >= kChangeFrame &&
                e.position.x != last.x) {
                firstDrag = static_cast<int>(f) + 1;
                break;
            }
            last = e.position;
        }
    ASSERT_GT(firstDrag, 0) << "the bot did not steer after frame " << kChangeFrame;
    const replay::ReplayCheckpoint* expected = nullptr;
    for (const auto& c : script.checkpoints)
        if (c.frame >= firstDrag) {
            expected = &c;
            break;
        }
    ASSERT_TRUE(expected) << "no checkpoint after the drag at frame " << firstDrag;

    auto config = scenes::SharedConfig();
    const float dragSpeed = config->PlayerDragSpeed;
    auto player = Play([&](int frame) {
        if (frame == kChangeFrame) config->PlayerDragSpeed = dragSpeed * 1.5f;
    });
    config->PlayerDragSpeed = dragSpeed;

    EXPECT_FALSE(player->Matched());
    const std::string where = "diverged at frame " + std::to_string(expected->frame) + ", second " +
                              std::to_string(expected->second) + ":";
    EXPECT_NE(player->Report().find(where), std::string::npos) << "expected \"" << where << "\" in\n"
                                                               << player->Report();
    EXPECT_NE(player->Report().find("offset"), std::string::npos) << player->Report();
    EXPECT_EQ(player->Report().find("settings"), std::string::npos) << player->Report();
    EXPECT_NE(player->Report().find("tools/record-corpus.sh"), std::string::npos) << player->Report();
}

}  // namespace
