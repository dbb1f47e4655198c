// reefrun-verify: plays a submitted run back headless with the game's own code and prints one line
// of JSON saying what happened: every checkpoint matched and a level was won (with its score), the
// run diverged, or the file was refused. The leaderboard server starts one of these per submission,
// so a hostile file can crash or exhaust only this process, which the server bounds in wall time.
//
//   reefrun-verify FILE [--max-game-seconds S] [--max-memory-mb M]
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/settings/settings.h"
#include "replay/replay_player.h"
#include "replay/replay_script.h"
#include "scenes/game_build.h"
#include "scenes/level_scene.h"
#include "ui/ui_manager.h"

#ifndef REEF_GAME_VERSION
#error "REEF_GAME_VERSION must name the game's version"
#endif

namespace {

int Say(const nlohmann::json& line, int code) {
    // The line goes out at once: it is all the server reads, whatever happens after it.
    std::cout << line.dump() << std::endl;
    return code;
}

int Refuse(const std::string& reason) {
    return Say({{"verdict", "refused"}, {"reason", reason}}, 2);
}

// Address space is the one bound the kernel enforces for every allocation. The sanitizers reserve
// terabytes of shadow memory up front, so a sanitizer build leaves the bound to its own allocator.
void BoundMemory(long megabytes) {
#if defined(__SANITIZE_ADDRESS__)
    (void)megabytes;
#else
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(megabytes) * 1024 * 1024;
    setrlimit(RLIMIT_AS, &limit);
#endif
}

}  // namespace

int Verify(const std::string& path, double maxGameSeconds);

int main(int argc, char** argv) {
    std::string path;
    double maxGameSeconds = 300.0;
    long maxMemoryMb = 1024;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--max-game-seconds" && i + 1 < argc) {
            maxGameSeconds = std::atof(argv[++i]);
        } else if (arg == "--max-memory-mb" && i + 1 < argc) {
            maxMemoryMb = std::atol(argv[++i]);
        } else if (path.empty() && !arg.starts_with("--")) {
            path = arg;
        } else {
            std::cerr << "usage: reefrun-verify FILE [--max-game-seconds S] [--max-memory-mb M]\n";
            return 64;
        }
    }
    if (path.empty() || maxGameSeconds <= 0.0 || maxMemoryMb <= 0) {
        std::cerr << "usage: reefrun-verify FILE [--max-game-seconds S] [--max-memory-mb M]\n";
        return 64;
    }
    BoundMemory(maxMemoryMb);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const int code = Verify(path, maxGameSeconds);
    engine::Engine::Reset();
    engine::Settings::Close();
    return code;
}

int Verify(const std::string& path, double maxGameSeconds) {
    try {
        // Messages name "the run", never the server's temporary file.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        replay::ReplayScript script;
        std::string error;
        replay::ReplayLimits limits;
        limits.sceneCount = scenes::kLevelCount + 1;
        if (!in || !replay::ReplayScript::Parse(text.str(), "the run", script, error, limits))
            return Refuse(error);
        // A cut recording plays up to its last checkpoint, but it is not a whole run to rank.
        if (script.cut) return Refuse("the run was " + script.cutReason);
        if (script.header.gameVersion != REEF_GAME_VERSION)
            return Refuse("the run was recorded by game version " + script.header.gameVersion +
                          "; this server verifies version " + REEF_GAME_VERSION);
        if (script.header.bot) return Refuse("the run was played by the autoplay bot");
        const replay::ReplayHeader header = script.header;

        replay::ReplayPlayer player(std::move(script), "the run");
        player.Prepare(false);
        if (header.rivals) scenes::SetRivalsForEveryLevel(*header.rivals);
        scenes::RegisterGameBuild();
        engine::SceneManager::LoadSceneNow(header.startScene);

        int wonLevel = -1;
        int32_t score = 0;
        while (!player.Finished()) {
            player.BeforeFrame();
            engine::Engine::Frame(player.FrameDelta(16667));
            player.AfterFrame();
            if (engine::Time::time() > maxGameSeconds)
                return Refuse("the run is longer than " + std::to_string(static_cast<int>(maxGameSeconds)) +
                              " s of game time");
            // The first win counts: the level it happened in and the score it was won with.
            if (wonLevel < 0) {
                UIManager* menu = UIManager::instance.Get();
                if (menu && menu->winner) {
                    wonLevel = engine::Engine::ActiveScene().buildIndex();
                    score = menu->levelScore;
                }
            }
        }
        player.Finish();
        if (!player.Matched()) return Say({{"verdict", "diverged"}, {"reason", player.Report()}}, 1);
        if (wonLevel < 0) return Say({{"verdict", "not-won"}, {"reason", "the run does not win a level"}}, 1);
        return Say({{"verdict", "won"},
                    {"level", wonLevel},
                    {"start", header.startScene},
                    {"score", score},
                    {"seed", header.seed},
                    {"game", header.gameVersion},
                    {"frames", engine::Time::frameCount()}},
                   0);
    } catch (const std::bad_alloc&) {
        return Refuse("the run needs more memory than a verification may use");
    } catch (const std::exception& e) {
        return Refuse(std::string("the run could not be played: ") + e.what());
    }
}
