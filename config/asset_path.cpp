/*
 * Joins a file name to the assets folder, which comes from the environment or from a single search
 * upward from the executable, kept for later calls.
 */
#include "config/asset_path.h"

#include <cstdlib>
#include <system_error>

namespace {

constexpr int kFoldersUp = 3;  // from build/<tree>/tests/<suite>/ up to build/<tree>/

const std::filesystem::path& FoundFolder() {
    // Found once: the executable does not move while it runs.
    static const std::filesystem::path folder = [] {
        std::error_code error;
        const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
        // Without a readable link the search starts from the current folder.
        return AssetFolderFrom(error ? std::filesystem::current_path(error) : executable.parent_path());
    }();
    return folder;
}

}  // namespace

std::filesystem::path AssetFolderFrom(const std::filesystem::path& executableFolder) {
    const std::filesystem::path relative = std::filesystem::path("share") / "reefrun" / "assets";
    std::filesystem::path folder = executableFolder;
    for (int up = 0; up <= kFoldersUp; ++up) {
        std::error_code error;
        if (std::filesystem::is_directory(folder / relative, error)) return folder / relative;
        // The root is its own parent, so climbing on would only test it again.
        if (!folder.has_relative_path()) break;  // the root
        folder = folder.parent_path();
    }
    // For /opt/bin this gives /opt/share/reefrun/assets, whether or not it exists.
    return executableFolder.parent_path() / relative;
}

std::filesystem::path AssetPath(std::string_view fileName) {
    const char* overridden = std::getenv("REEFRUN_ASSETS");
    // An empty variable counts as unset.
    return (overridden && *overridden ? std::filesystem::path(overridden) : FoundFolder()) / fileName;
}
