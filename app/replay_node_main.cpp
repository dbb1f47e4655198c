// reefrun-replay.js: the web build's simulation, headless under Node, playing recorded runs back
// the way `reefrun --headless --replay` does: the same player, the same report (the frame, the
// second and the hash parts that differ) and the same exit codes (0 matched, 1 diverged, 2 the
// file was refused or the usage was wrong). It shows that a run made on the desktop gives the same
// hashes in WebAssembly, and the other way round.
//
// Usage: node --no-experimental-fetch reefrun-replay.js ASSETS_DIR FILE.replay (the fetch of node 20
// is one this emscripten cannot load its code with)
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "app/headless_run.h"
#include "app/options.h"
#include "app/replay_session.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "scenes/game_build.h"
#include "scenes/level_scene.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: node reefrun-replay.js ASSETS_DIR FILE.replay\n";
        return 2;
    }
    setenv("REEFRUN_ASSETS", argv[1], 1);
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    app::Options options;
    options.headless = true;
    options.replayPath = argv[2];
    std::unique_ptr<replay::ReplayPlayer> player = app::OpenReplay(options.replayPath, "");
    if (!player) return 2;
    int code = 0;
    try {
        if (player->header().rivals) scenes::SetRivalsForEveryLevel(*player->header().rivals);
        scenes::RegisterGameBuild();
        const int start = player->header().startScene;
        engine::SceneManager::LoadSceneNow(start > 0 ? start : scenes::StartSceneIndex());
        app::RunHeadless(options, nullptr, player.get());
        code = app::FinishReplay(*player);
    } catch (const std::exception& e) {
        std::cerr << "reefrun: " << e.what() << "\n";
        code = 1;
    }
    player.reset();
    engine::Engine::Reset();
    return code;
}
