// The leaderboard as the results panel reaches it: the standing a won level brought back (the
// player's rank before and after, and the names of the players just above and below) and the
// player's display name. The game's shell implements it when a leaderboard is configured; without
// one the panel gets none and keeps its generated ladder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LeaderboardStanding {
    int64_t rankBefore = 0;  // the player's rank before this win; 0 when not ranked before
    int64_t rank = 0;        // the rank now, 1 at the top
    // Names of the players next to the player now, nearest first.
    std::vector<std::string> above, below;
};

class Leaderboard {
  public:
    virtual ~Leaderboard() = default;
    // True from a level's win until the server has answered for it (or it cannot be reached).
    virtual bool AwaitingStanding() const = 0;
    // The standing after the last won level; null when none came back.
    virtual const LeaderboardStanding* StandingAfterWin() const = 0;
    virtual const std::string& DisplayName() const = 0;
    // The player picked another name (1 to 16 letters, digits, spaces, '-' or '_').
    virtual void ChooseName(const std::string& name) = 0;
};
