// Reads GameConfig from a JSON file. Every field must be present with the right type; a missing
// file, malformed JSON, a missing field or a field of the wrong type throws GameConfigError with
// the file and the field in its message. Field names are the GameConfig member names; ranges are
// {"MinValue", "MaxValue"} objects and colours {"r", "g", "b", "a"} objects.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/flow/game_config.h"

class GameConfigError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class GameConfigLoader {
  public:
    static std::shared_ptr<GameConfig> Load(const std::filesystem::path& file);
    // The same from text already read; sourceName stands for the file in error messages.
    static std::shared_ptr<GameConfig> Parse(std::string_view text, const std::string& sourceName);
    // The game's own tuning file, assets/game_config.json.
    static std::shared_ptr<GameConfig> LoadDefault();
};
