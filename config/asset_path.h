// Where the game's data files live: the folder named by the environment variable REEFRUN_ASSETS
// when it is set, otherwise share/reefrun/assets found from the executable's own folder: beside it
// or a few folders up (an install puts bin/reefrun next to share/reefrun/assets; the build tree
// links its share/reefrun/assets to the checkout's assets, above every executable it builds).
#pragma once

#include <filesystem>
#include <string_view>

std::filesystem::path AssetPath(std::string_view fileName);

// The assets folder found from `executableFolder` (exposed for tests); when none is there, where an
// install would have put it, so that an error names a sensible path.
std::filesystem::path AssetFolderFrom(const std::filesystem::path& executableFolder);
