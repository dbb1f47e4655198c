/*
 * Turns the store's identity text into a LeaderboardIdentity and back, and makes a fresh identity
 * when there is no text or it does not parse. A text counts only as a whole: one bad line rejects
 * it, and it is set aside before the new identity is written. Save writes the line format that
 * Parse reads, so the two must change together.
 */
#include "app/leaderboard_identity.h"

#include <optional>
#include <random>
#include <sstream>

#include "platform/log/log.h"

namespace app {

namespace {

std::string RandomHex(size_t bytes) {
    // The system's entropy source (getrandom on Linux), not a seeded generator.
    std::random_device device;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (size_t i = 0; i < bytes; ++i) {
        // Each draw gives one byte, written as two digits with the high half first: 0x3a becomes
        // "3a", so 16 bytes make 32 digits.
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
        // Only the first space splits the line, so a value keeps any later ones: "name Ann Lee"
        // gives "Ann Lee".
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

bool LeaderboardIdentity::LoadOrCreate(LeaderboardStore& store, LeaderboardIdentity& out,
                                       std::string& error) {
    if (const std::optional<std::string> text = store.ReadIdentity()) {
        LeaderboardIdentity read;
        // Parsed into a local, so that a text failing halfway leaves nothing of itself in out.
        if (Parse(*text, read)) {
            out = std::move(read);
            return true;
        }
        // Kept aside rather than lost: the player may want the old id back.
        const std::string aside = store.SetIdentityAside();
        engine::Log::Warning("Leaderboard: the kept player identity could not be read (kept as " + aside +
                             "); a new identity is made");
    }
    out = {RandomHex(16), RandomHex(32), {}};
    return out.Save(store, error);
}

bool LeaderboardIdentity::Save(LeaderboardStore& store, std::string& error) const {
    std::string text = "id " + id + "\nsecret " + secret + "\n";
    if (!name.empty()) text += "name " + name + "\n";
    return store.WriteIdentity(text, error);
}

}  // namespace app
