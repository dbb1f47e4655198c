// Why a run was lost, kept for the lose panel and the moment-of-death effects.
#pragma once

enum class LossReason {
    None,
    LargerFish,        // touched a fish of a larger kind
    DegradeFirstForm,  // a degrade gate met in the first form
    NoHealth,          // health drained to zero
    Fell,              // dropped off the track (seen by the level's fall watch)
};
