// Reading the game's JSON data files (tuning, level layouts) with the guards every loader needs:
// a size cap, a nesting cap, and parse failures that name the field being read when the text
// went wrong, so that every error can name the file and the field.
#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

class JsonDocument {
  public:
    // Far beyond any data file of the game, small enough to read at once.
    static constexpr size_t kMaxBytes = 16u << 20;
    // The deepest nesting a data file has is 3 (a list of objects with a range inside).
    static constexpr int kMaxDepth = 16;

    // Reads the whole file into `text`; false with the problem in `problem` when it cannot be read.
    static bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& problem);
    // Parses `text` into `out`; false with the problem, naming the field, in `problem`.
    static bool Parse(std::string_view text, nlohmann::json& out, std::string& problem);
};
