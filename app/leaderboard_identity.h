// Who the player is to the leaderboard, without an account: a random id (32 hex digits), a secret
// (64 hex digits) that proves it, and a display name. Kept by the leaderboard store (a file of its
// own beside the settings, readable by the player's user only; in the browser, an item of its own),
// never in the settings store: the store's values go into every recorded run's header, so a secret
// there would travel with every shared replay.
#pragma once

#include <string>
#include <string_view>

#include "app/leaderboard_store.h"
#include "replay/player_rules.h"

namespace app {

struct LeaderboardIdentity {
    std::string id;
    std::string secret;
    std::string name;  // empty: the generated name

    // The name the leaderboard shows: the chosen one, or the one made from the id.
    std::string DisplayName() const;

    // Reads the identity the store keeps; makes up a new one and keeps it there when there is none
    // (a damaged one is set aside, with a warning). False with a reason when it cannot be kept.
    static bool LoadOrCreate(LeaderboardStore& store, LeaderboardIdentity& out, std::string& error);
    // Keeps it in the store, replacing the one there.
    bool Save(LeaderboardStore& store, std::string& error) const;
};

using replay::IsDisplayName;

}  // namespace app
