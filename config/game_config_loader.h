// Reads GameConfig from a JSON file. Every field must be present with the right type and a value
// in the range its meaning allows (finite, lengths and speeds positive, ranges ordered, lists
// bounded, every track a bounded number of platforms); anything else throws GameConfigError with
// the file and the field in its message. Field names are the GameConfig member names; ranges are
// {"MinValue", "MaxValue"} objects and colours {"r", "g", "b", "a"} objects.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "config/game_config.h"

class GameConfigError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class GameConfigLoader {
  public:
    // sceneCount: PlatformLengths must hold at least this many entries (one per build index).
    static std::shared_ptr<GameConfig> Load(const std::filesystem::path& file, size_t sceneCount = 0);
    // The same from text already read; sourceName stands for the file in error messages.
    static std::shared_ptr<GameConfig> Parse(std::string_view text, const std::string& sourceName,
                                             size_t sceneCount = 0);
    // The game's own tuning file, assets/game_config.json.
    static std::shared_ptr<GameConfig> LoadDefault(size_t sceneCount = 0);
};
