// reefrun: the game's executable.
#include <ctime>

#include "app/headless_run.h"
#include "app/options.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/settings/settings.h"
#include "scenes/game_build.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto exitCode = app::ParseOptions(argc, argv, options)) return *exitCode;

    engine::Log::SetConsoleEnabled(true);
    engine::Random::InitState(options.seedGiven ? options.seed : static_cast<uint64_t>(std::time(nullptr)));
    if (!options.settingsPath.empty()) engine::Settings::Open(options.settingsPath);

    scenes::RegisterGameBuild();
    engine::SceneManager::LoadSceneNow(scenes::StartSceneIndex());
    int code = app::RunHeadless(options);
    engine::Engine::Reset();
    return code;
}
