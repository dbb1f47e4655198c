#include "ui/neighbour_ladder.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Far enough from the ends of a 32-bit rank for the ladder's own arithmetic around it.
constexpr int64_t kHighestRank = 2000000000;

int32_t Clamped(int64_t rank) {
    return static_cast<int32_t>(std::clamp<int64_t>(rank, 1, kHighestRank));
}

}  // namespace

NeighbourLadder::NeighbourLadder(const LeaderboardStanding& standing) : _standing(standing) {
    const int32_t now = Clamped(standing.rank);
    _start = standing.rankBefore > 0
                 ? Clamped(standing.rankBefore)
                 : Clamped(int64_t{now} + static_cast<int64_t>(standing.below.size()) + 1);
    _climb = _start - now;
}

NeighbourLadder::Row NeighbourLadder::RowAt(int32_t index) const {
    // The player's row leaves the list and goes back in at its new place, which moves the rows it
    // passes one down (a climb) or one up (a fall); the player's row is then numbered like the others.
    const int32_t first = _start - kPlayerRow;
    const int32_t placeAfter = _climb >= 0 ? kPlayerRow - _climb : kPlayerRow - 1 + std::abs(_climb);
    int32_t after = index;
    if (_climb >= 0 && index >= placeAfter && index < kPlayerRow) after = index + 1;
    if (_climb < 0 && index > kPlayerRow && index - 1 < placeAfter) after = index - 1;
    const int64_t rank = int64_t{first} + after;
    const int64_t player = int64_t{first} + placeAfter;
    Row row;
    if (rank < 1 || rank == player) return row;
    const auto& side = rank < player ? _standing.above : _standing.below;
    const size_t distance = static_cast<size_t>(std::llabs(rank - player));
    if (distance > side.size()) return row;
    row.shown = true;
    row.name = side[distance - 1];
    return row;
}
