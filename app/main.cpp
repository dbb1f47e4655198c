// reefrun: the game's executable.
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay_bot.h"
#include "app/file_leaderboard_store.h"
#include "app/headless_run.h"
#include "app/leaderboard_session.h"
#include "app/options.h"
#include "app/pause_on_focus_loss.h"
#include "app/replay_session.h"
#include "app/window_run.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/settings/settings.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "scenes/game_build.h"
#include "scenes/level_scene.h"
#include "scenes/rank_panel.h"
#include "scenes/sandbox_scene.h"

int main(int argc, char** argv) {
    engine::Application::SetName(app::kApplicationName);
    app::Options options;
    if (auto exitCode = app::ParseOptions(argc, argv, options)) return *exitCode;

    // Every line goes to the log file; the terminal shows what needs attention unless asked for more.
    engine::Log::SetConsoleLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    const std::string logPath = engine::Log::DefaultFilePath(app::kApplicationName);
    std::string logError = "no state directory to keep it in (HOME is not set)";
    if (logPath.empty() || !engine::Log::OpenFile(logPath, logError))
        engine::Log::Warning(
            "Log file: " + (logPath.empty() ? logError : "cannot write " + logPath + " (" + logError + ")") +
            "; lines go to the terminal only");
    std::unique_ptr<replay::ReplayPlayer> player;
    std::unique_ptr<replay::ReplayRecorder> recorder;
    std::unique_ptr<app::LeaderboardSession> leaderboard;
    if (!options.replayPath.empty()) {
        // The seed, the first scene, the screen and the settings come from the recording.
        player = app::OpenReplay(options.replayPath, options.settingsPath);
        if (!player) return 2;
        options.level = player->header().startScene;
        options.rivals = player->header().rivals.value_or(-1);
        if (!options.headless && !options.windowGiven) {
            options.windowWidth = player->header().screenWidth;
            options.windowHeight = player->header().screenHeight;
        }
    } else {
        const uint64_t seed = options.seedGiven ? options.seed : static_cast<uint64_t>(std::time(nullptr));
        engine::Random::InitState(seed);
        if (!options.settingsPath.empty()) engine::Settings::Open(options.settingsPath);
        // Before the recorder takes the settings into its header.
        if (options.level > 0 && !options.sandbox) scenes::StartProgressAt(options.level);
        if (!options.recordPath.empty()) {
            std::string error;
            const int start = options.level > 0 ? options.level : scenes::StartSceneIndex();
            const std::optional<int> rivals =
                options.rivals >= 0 ? std::optional<int>(options.rivals) : std::nullopt;
            recorder = replay::ReplayRecorder::Open(options.recordPath, seed, start, options.autoplay, rivals,
                                                    error);
            if (!recorder) {
                std::cerr << "reefrun: " << error << "\n";
                return 2;
            }
        }
        if (!options.leaderboardUrl.empty()) {
            // The player's identity and the runs not sent yet live beside the settings file.
            const std::string settingsFile = engine::Settings::Store().Path();
            std::string error = "no folder to keep the player's identity in (HOME is not set)";
            app::LeaderboardSession::Config config;
            config.url = options.leaderboardUrl;
            config.bot = options.autoplay;
            if (options.rivals >= 0) config.rivals = options.rivals;
            const std::string folder = std::filesystem::path(settingsFile).parent_path().string();
            std::unique_ptr<app::FileLeaderboardStore> store =
                folder.empty() ? nullptr : app::FileLeaderboardStore::Open(folder, error);
            if (store) leaderboard = app::LeaderboardSession::Open(config, std::move(store), error);
            if (!leaderboard) {
                std::cerr << "reefrun: " << error << "\n";
                return 2;
            }
            scenes::SetLeaderboard(leaderboard.get());
        }
    }

    int code = 0;
    try {
        if (options.rivals >= 0) scenes::SetRivalsForEveryLevel(options.rivals);
        scenes::RegisterGameBuild();
        const int first = options.sandbox     ? scenes::RegisterSandboxScene()
                          : options.level > 0 ? options.level
                                              : scenes::StartSceneIndex();
        // A window builds the first scene while it opens.
        const auto buildFirstScene = [first] { engine::SceneManager::LoadSceneNow(first); };
        if (options.headless) buildFirstScene();
        app::AutoplayBot bot;
        app::AutoplayBot* botPlayer = options.autoplay ? &bot : nullptr;
        replay::FrameTap* tap = player     ? static_cast<replay::FrameTap*>(player.get())
                                : recorder ? static_cast<replay::FrameTap*>(recorder.get())
                                           : leaderboard.get();
        code = options.headless ? app::RunHeadless(options, botPlayer, tap)
                                : app::RunWindow(options, botPlayer, tap, buildFirstScene);
        if (recorder) {
            const replay::ReplayCheckpoint final = recorder->Finish();
            if (!recorder->ok()) {
                std::cerr << "reefrun: the replay " << options.recordPath
                          << " could not be written completely\n";
                code = code ? code : 1;
            } else {
                engine::Log::Info("Recorded " + std::to_string(final.frame) + " frames to " +
                                  options.recordPath);
            }
        }
        // A headless game ends at once: it waits a little for the server's answers.
        if (leaderboard) leaderboard->FinishSending(options.headless ? 30.0 : 3.0);
        if (player) {
            // 3: it matched as far as it goes, but it is not the whole run that was recorded.
            const int replayed = app::FinishReplay(*player);
            if (replayed == 3)
                code = code ? code : 3;
            else if (replayed != 0)
                code = 1;
        }
    } catch (const std::exception& e) {
        // Broken game data (a tuning or level file): say which file and field, and stop.
        std::cerr << "reefrun: " << e.what() << "\n";
        code = 1;
    }
    recorder.reset();
    engine::Engine::Reset();
    scenes::SetLeaderboard(nullptr);
    leaderboard.reset();
    // Last try for writes the file refused (a lock held by another program); what stays unsaved is
    // reported while logging still works.
    engine::Settings::Close();
    engine::Log::CloseFile();
    return code;
}
