#include "config/asset_path.h"

#include <cstdlib>

#ifndef REEF_ASSETS_DIR
#error "REEF_ASSETS_DIR must name the assets folder"
#endif

std::filesystem::path AssetPath(std::string_view fileName) {
    const char* overridden = std::getenv("REEFRUN_ASSETS");
    std::filesystem::path folder = (overridden && *overridden) ? overridden : REEF_ASSETS_DIR;
    return folder / fileName;
}
