// Playback of a recorded run from the command line, shared by the desktop executable and the web
// build's headless player (app/replay_node_main.cpp): loading the file, and reporting the outcome
// with the exit codes of `reefrun --replay` (0 matched, 1 diverged, 2 refused, 3 a cut recording
// matched as far as it goes).
#pragma once

#include <memory>
#include <string>

#include "replay/replay_player.h"

namespace app {

// Loads the replay and prepares the engine for it (seed, settings from the file, in memory unless
// `settingsPath` names a store). Null, with the message printed, when the file is refused.
std::unique_ptr<replay::ReplayPlayer> OpenReplay(const std::string& path, const std::string& settingsPath);

// After the last frame: prints the report (the final hash, or where the run diverged and which
// hash parts differ) and returns the exit code: 0, 1 or 3.
int FinishReplay(replay::ReplayPlayer& player);

}  // namespace app
