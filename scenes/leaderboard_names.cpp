/*
 * Reads a text file whole into an immutable shared asset, and keeps the names asset for the rest
 * of the process once it has loaded.
 */
#include "scenes/leaderboard_names.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "config/asset_path.h"

namespace scenes {

std::shared_ptr<const engine::TextAsset> LoadTextAsset(const std::filesystem::path& file) {
    // Binary: line ends are kept exactly as written.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return std::make_shared<const engine::TextAsset>(
        engine::TextAsset{file.filename().string(), std::move(text).str()});
}

std::shared_ptr<const engine::TextAsset> LeaderboardNames() {
    // If the load throws, the static stays unset and the next call tries again.
    static const std::shared_ptr<const engine::TextAsset> names =
        LoadTextAsset(AssetPath("leaderboard_names.txt"));
    return names;
}

}  // namespace scenes
