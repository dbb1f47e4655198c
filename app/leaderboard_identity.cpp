#include "app/leaderboard_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/log/log.h"

namespace app {

namespace fs = std::filesystem;

namespace {

std::string RandomHex(size_t bytes) {
    // The system's entropy source (getrandom on Linux), not a seeded generator.
    std::random_device device;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (size_t i = 0; i < bytes; ++i) {
        const unsigned byte = device() & 0xffu;
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15u];
    }
    return hex;
}

// The file: "id HEX", "secret HEX" and, when one was chosen, "name NAME", one a line.
bool Parse(const std::string& text, LeaderboardIdentity& out) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const size_t space = line.find(' ');
        if (space == std::string::npos) return false;
        const std::string key = line.substr(0, space), value = line.substr(space + 1);
        if (key == "id")
            out.id = value;
        else if (key == "secret")
            out.secret = value;
        else if (key == "name" && IsDisplayName(value))
            out.name = value;
        else
            return false;
    }
    return replay::IsPlayerId(out.id) && replay::IsPlayerSecret(out.secret);
}

}  // namespace

std::string LeaderboardIdentity::DisplayName() const {
    return name.empty() ? replay::DefaultName(id) : name;
}

bool LeaderboardIdentity::LoadOrCreate(const std::string& path, LeaderboardIdentity& out,
                                       std::string& error) {
    std::error_code ec;
    if (fs::exists(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        LeaderboardIdentity read;
        if (in && Parse(text.str(), read)) {
            out = std::move(read);
            return true;
        }
        // Kept aside rather than lost: the player may want the old id back.
        const std::string aside = path + ".damaged";
        fs::rename(path, aside, ec);
        engine::Log::Warning("Leaderboard: " + path + " is not a player identity (kept as " + aside +
                             "); a new identity is made");
    }
    out = {RandomHex(16), RandomHex(32), {}};
    return out.Save(path, error);
}

bool LeaderboardIdentity::Save(const std::string& path, std::string& error) const {
    std::string text = "id " + id + "\nsecret " + secret + "\n";
    if (!name.empty()) text += "name " + name + "\n";
    const std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    if (ok) {
        ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
    }
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        error = "cannot write the player identity " + path + " (" + std::strerror(errno) + ")";
        ::unlink(temporary.c_str());
    }
    return ok;
}

}  // namespace app
