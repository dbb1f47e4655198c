// The level scene template: every level scene is built from it, with its own layout file.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "content/game_sounds.h"
#include "scenes/level_layout.h"

class GameConfig;

namespace scenes {

// The tuning asset, read once from assets/game_config.json and shared by every scene.
std::shared_ptr<GameConfig> SharedConfig();

// Builds the level scene of `buildIndex` (1 to kLevelCount) in the active scene: the track, the player, the
// camera, the managers, the menus and the level's own fish, gates and pick-ups.
void BuildLevelScene(int buildIndex);

// What a scene built from the template may take instead of its usual data, e.g. to try a tuning
// or a bare track. Whatever is left empty comes from the usual place.
struct LevelSceneOverrides {
    // Used instead of the shared tuning asset.
    std::shared_ptr<GameConfig> config;
    // Used instead of the level's file (an empty layout leaves the track bare).
    std::optional<LevelLayout> layout;
    // Computer racers to race against, instead of the command line's or the level's count.
    std::optional<int> rivals;
};

// Computer racers in every level built from now on (the command line's --rivals); nullopt leaves
// the count to each level's file (0 in the shipped levels).
void SetRivalsForEveryLevel(std::optional<int> rivals);

void BuildLevelScene(int buildIndex, const LevelSceneOverrides& overrides);

// The tuning with the level's own track shape in place of the generator's values (the same tuning
// when the level shapes nothing).
std::shared_ptr<GameConfig> ShapedTrack(const std::shared_ptr<GameConfig>& config, const TrackShape& shape);

// The music for a theme's music variation: the key, speed and arrangement that both the menus' and
// the run's loops take. An empty name is the reef's own style; any other name gets a style too.
content::GameSounds::MusicStyle ThemeMusic(const std::string& variation);

}  // namespace scenes
