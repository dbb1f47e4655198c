// What the game and the leaderboard server agree on about a player: the form of an id and a secret,
// which display names are allowed, and the name a player has until they pick one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace replay {

inline bool IsLowerHex(std::string_view text, size_t digits) {
    if (text.size() != digits) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// An id is 32 lowercase hexadecimal digits; a secret 64.
inline bool IsPlayerId(std::string_view id) {
    return IsLowerHex(id, 32);
}
inline bool IsPlayerSecret(std::string_view secret) {
    return IsLowerHex(secret, 64);
}

// 1 to 16 letters, digits, spaces, '-' or '_', neither starting nor ending with a space.
inline bool IsDisplayName(std::string_view name) {
    if (name.empty() || name.size() > 16 || name.front() == ' ' || name.back() == ' ') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == ' ' || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// The name a player has until they pick one.
inline std::string DefaultName(std::string_view playerId) {
    return "Fish " + std::string(playerId.substr(0, playerId.size() < 4 ? playerId.size() : 4));
}

}  // namespace replay
