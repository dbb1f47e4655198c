// The level scene template: every level scene is built from it, with its own layout file.
#pragma once

#include <memory>

class GameConfig;

namespace scenes {

// The tuning asset, read once from assets/game_config.json and shared by every scene.
std::shared_ptr<GameConfig> SharedConfig();

// Builds the level scene of `buildIndex` (1..10) in the active scene: the track, the player, the
// camera, the managers, the menus and the level's own fish, gates and pick-ups.
void BuildLevelScene(int buildIndex);

}  // namespace scenes
