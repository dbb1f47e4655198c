/*
 * Keeps the identity and each pending run in files of their own under one folder. Open() makes the
 * folders before handing out a store, since the writes rely on them. No list of runs is held in
 * memory: a run is pending as long as its file lies in the pending folder, so keeping, listing and
 * removing runs all work on the directory itself.
 */
#include "app/file_leaderboard_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {

namespace fs = std::filesystem;

namespace {

// Writes `text` to a fresh `path.new` (mode 0600), flushed to disk, and renames it over `path`, so
// the file is whole or untouched and nobody else can read it.
bool WriteWhole(const std::string& path, const std::string& text, std::string& error) {
    // Lies beside the target so that the rename stays within one file system, where it replaces
    // the old file in one step.
    const std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    // O_EXCL insists on a new file, because the mode applies only on creation; a leftover would
    // keep its old one.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    if (ok) {
        // A short write counts as a failure, and the sync comes before the rename so that the
        // final name never stands for data not yet flushed.
        ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
        // close comes first in the expression so that the descriptor is released even after a
        // failed write.
        ok = ::close(fd) == 0 && ok;
    }
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        // The message is put together before the unlink, which may change errno.
        error = path + " (" + std::strerror(errno) + ")";
        ::unlink(temporary.c_str());
    }
    return ok;
}

std::optional<std::string> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // Tests the input stream, not `text`: an empty file sets the fail bit on `text` alone and so
    // reads as an empty string, not as a failure.
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace

// _recordingPath builds on _pendingFolder, which must therefore be initialised first.
FileLeaderboardStore::FileLeaderboardStore(const std::string& folder)
    : _identityPath((fs::path(folder) / "leaderboard-player").string()),
      _pendingFolder((fs::path(folder) / "pending-runs").string()),
      _recordingPath((fs::path(_pendingFolder) / "recording.part").string()) {}

std::unique_ptr<FileLeaderboardStore> FileLeaderboardStore::Open(const std::string& folder,
                                                                 std::string& error) {
    std::unique_ptr<FileLeaderboardStore> store(new FileLeaderboardStore(folder));
    std::error_code ec;
    // Makes missing parents too, so the identity's folder exists as well; a folder already there
    // is no error.
    fs::create_directories(store->_pendingFolder, ec);
    if (ec) {
        error =
            "cannot keep runs for the leaderboard in " + store->_pendingFolder + " (" + ec.message() + ")";
        return nullptr;
    }
    return store;
}

std::optional<std::string> FileLeaderboardStore::ReadIdentity() {
    std::error_code ec;
    if (!fs::exists(_identityPath, ec)) return std::nullopt;
    // A file that cannot be read reads as an empty one: not an identity, so it is set aside.
    return ReadWhole(_identityPath).value_or(std::string());
}

bool FileLeaderboardStore::WriteIdentity(const std::string& text, std::string& error) {
    if (WriteWhole(_identityPath, text, error)) return true;
    error = "cannot write the player identity " + error;
    return false;
}

std::string FileLeaderboardStore::SetIdentityAside() {
    const std::string aside = _identityPath + ".damaged";
    std::error_code ec;
    // Replaces an earlier file set aside; once moved, ReadIdentity() finds no identity.
    fs::rename(_identityPath, aside, ec);
    return aside;
}

std::vector<std::string> FileLeaderboardStore::PendingRuns() {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list. The extension test passes over
    // "recording.part" and a leftover "a.replay.new", whose extension is ".new".
    for (const auto& entry : fs::directory_iterator(_pendingFolder, ec))
        if (entry.path().extension() == ".replay") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string FileLeaderboardStore::ReadRun(const std::string& name) {
    return ReadWhole((fs::path(_pendingFolder) / name).string()).value_or(std::string());
}

// PendingRuns() lists the run only if `name` ends in ".replay"; nothing is appended here.
bool FileLeaderboardStore::KeepRun(const std::string& name, const std::string& run, std::string& error) {
    if (WriteWhole((fs::path(_pendingFolder) / name).string(), run, error)) return true;
    error = "cannot write " + error;
    return false;
}

void FileLeaderboardStore::RemoveRun(const std::string& name) {
    std::error_code ec;
    fs::remove(fs::path(_pendingFolder) / name, ec);
}

}  // namespace app
