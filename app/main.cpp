// reefrun: the game's executable.
#include <ctime>
#include <exception>
#include <iostream>

#include "app/autoplay_bot.h"
#include "app/headless_run.h"
#include "app/options.h"
#include "app/window_run.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/settings/settings.h"
#include "scenes/game_build.h"
#include "scenes/sandbox_scene.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto exitCode = app::ParseOptions(argc, argv, options)) return *exitCode;

    engine::Log::SetConsoleEnabled(true);
    engine::Random::InitState(options.seedGiven ? options.seed : static_cast<uint64_t>(std::time(nullptr)));
    if (!options.settingsPath.empty()) engine::Settings::Open(options.settingsPath);

    int code = 0;
    try {
        scenes::RegisterGameBuild();
        const int first = options.sandbox     ? scenes::RegisterSandboxScene()
                          : options.level > 0 ? options.level
                                              : scenes::StartSceneIndex();
        engine::SceneManager::LoadSceneNow(first);
        app::AutoplayBot bot;
        app::AutoplayBot* player = options.autoplay ? &bot : nullptr;
        code = options.headless ? app::RunHeadless(options, player) : app::RunWindow(options, player);
    } catch (const std::exception& e) {
        // Broken game data (a tuning or level file): say which file and field, and stop.
        std::cerr << "reefrun: " << e.what() << "\n";
        code = 1;
    }
    engine::Engine::Reset();
    // Last try for writes the file refused (a lock held by another program); what stays unsaved is
    // reported while logging still works.
    engine::Settings::Close();
    return code;
}
