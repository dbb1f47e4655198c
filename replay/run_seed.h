// The seeds of runs meant for the leaderboard carry a tag of the player's id in their upper 32 bits.
// The seed drives the whole simulation, so a run recorded under one id replays differently under any
// other: a shared recording cannot be claimed by someone else. The game makes such seeds when it
// plays for a leaderboard; the server checks them. FNV-1a, so the browser build needs no crypto.
#pragma once

#include <cstdint>
#include <string_view>

namespace replay {

inline uint32_t RunSeedTag(std::string_view playerId) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (char c : std::string_view("reefrun-seed:")) h = (h ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
    for (char c : playerId) h = (h ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
    return static_cast<uint32_t>(h >> 32) ^ static_cast<uint32_t>(h);
}

// A seed of the player's for the n-th run.
inline uint64_t RunSeed(std::string_view playerId, uint32_t n) {
    return (uint64_t{RunSeedTag(playerId)} << 32) | n;
}

inline bool IsRunSeedOf(uint64_t seed, std::string_view playerId) {
    return static_cast<uint32_t>(seed >> 32) == RunSeedTag(playerId);
}

}  // namespace replay
