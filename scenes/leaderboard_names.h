// The rank ladder's pool of player handles, read once from assets/leaderboard_names.txt (one name per
// line) and shared by every level scene.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/text_asset.h"

namespace scenes {

// Throws std::runtime_error naming the file when it cannot be read.
std::shared_ptr<const engine::TextAsset> LoadTextAsset(const std::filesystem::path& file);
std::shared_ptr<const engine::TextAsset> LeaderboardNames();

}  // namespace scenes
