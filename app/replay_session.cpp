/*
 * Takes a recorded run from its file to an exit code: OpenReplay loads it and prepares a player,
 * the caller runs the frames with that player, and FinishReplay turns the outcome into a printed
 * report and a number.
 */
#include "app/replay_session.h"

#include <iostream>
#include <utility>

#include "app/pause_on_focus_loss.h"
#include "platform/settings/settings.h"
#include "scenes/game_build.h"

namespace app {

std::unique_ptr<replay::ReplayPlayer> OpenReplay(const std::string& path, const std::string& settingsPath) {
    replay::ReplayScript script;
    std::string error;
    replay::ReplayLimits limits;
    limits.sceneCount = scenes::kLevelCount + 1;  // the loader and the levels
    if (!replay::ReplayScript::Load(path, script, error, limits)) {
        std::cerr << "reefrun: " << error << "\n";
        return nullptr;
    }
    // Comes after the load, so a refused file leaves the settings store unopened, and before
    // Prepare, which is told whether a named store is in use.
    if (!settingsPath.empty()) engine::Settings::Open(settingsPath);
    auto player = std::make_unique<replay::ReplayPlayer>(std::move(script), path);
    player->Prepare(!settingsPath.empty());
    player->onFocusLost = PauseLikeThePauseControl;
    return player;
}

int FinishReplay(replay::ReplayPlayer& player) {
    player.Finish();
    // Tested first, because a cut recording that matched would otherwise pass the next test and
    // return 0.
    if (player.Matched() && player.Cut()) {
        // Played as far as it goes, but it is not the whole run that was recorded.
        std::cerr << "reefrun: " << player.Report() << "\n";
        return 3;
    }
    // A run stopped early returns 0 even when Matched is false.
    if (player.Matched() || player.StoppedEarly()) {
        std::cout << player.Report() << "\n";
        return 0;
    }
    std::cerr << "reefrun: " << player.Report() << "\n";
    return 1;
}

}  // namespace app
