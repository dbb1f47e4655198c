// Records the bot's runs and plays them back in the process, as `reefrun --headless --record` and
// `--replay` do, for the tests of whole recorded runs.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "../app/game_run.h"
#include "app/autoplay_bot.h"
#include "platform/core/engine.h"
#include "platform/random/random.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "scenes/level_scene.h"

namespace replay_test {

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
        return Play(std::move(script), beforeFrame);
    }
    std::unique_ptr<ReplayPlayer> Play(ReplayScript script,
                                       const std::function<void(int frame)>& beforeFrame = {}) {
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

}  // namespace replay_test
