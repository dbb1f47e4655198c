// Where the game's data files live: the folder named by the environment variable REEFRUN_ASSETS
// when it is set, otherwise the assets/ folder of the source tree this build was made from.
#pragma once

#include <filesystem>
#include <string_view>

std::filesystem::path AssetPath(std::string_view fileName);
