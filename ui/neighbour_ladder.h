// Where the rank ladder's rows stand when the leaderboard sent the player's standing: the player's
// row starts at the rank it had before the win and climbs to the rank it has now, and every row shows
// the real player who is there once the climb is over. The rows the player passes are the players now
// just below; rows with no known player (above the top, beyond the neighbours the server sent) are
// left empty. Row indices are those of the ladder before the climb, the player's row being
// kPlayerRow, rank StartRank() - kPlayerRow in row 0.
#pragma once

#include <cstdint>
#include <string>

#include "game/hub/leaderboard.h"

class NeighbourLadder {
  public:
    static constexpr int32_t kPlayerRow = 50;

    explicit NeighbourLadder(const LeaderboardStanding& standing);

    // The player's rank before the climb: the rank before the win, or just below the last
    // neighbour when the player was not ranked before.
    int32_t StartRank() const { return _start; }
    // Ranks climbed: StartRank() less the rank now (negative for a fall).
    int32_t Climb() const { return _climb; }

    struct Row {
        bool shown = false;
        std::string name;
    };
    // Row `index` other than the player's.
    Row RowAt(int32_t index) const;

  private:
    const LeaderboardStanding& _standing;
    int32_t _start = 0;
    int32_t _climb = 0;
};
