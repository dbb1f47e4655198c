// What a touch between the player's fish and a fish on the track comes to. One rule, read both by
// the contact that decides it and by the cues that show it before the touch.
#pragma once

#include <cstdint>

#include "kit/fish_events/fish_kind.h"

enum class FishMeeting : int32_t {
    Clears,  // sized up: the other fish is swept away, for nothing
    Eats,    // the other fish is of the player's kind or smaller
    Dies,    // the other fish is larger
};

// The meeting of a player in kind `player` with a fish of kind `other`.
constexpr FishMeeting MeetingOf(FishKind player, FishKind other) {
    if (player == FishKind::sizedUp) return FishMeeting::Clears;
    return static_cast<int32_t>(player) >= static_cast<int32_t>(other) ? FishMeeting::Eats
                                                                       : FishMeeting::Dies;
}
