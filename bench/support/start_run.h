// Starts the run of the loaded level as a player would: a few frames of its title, then a tap on
// PLAY. False (and the benchmark skipped with the reason) when the level has no PLAY control.
#pragma once

#include <benchmark/benchmark.h>

#include "platform/core/objects.h"
#include "platform/harness/harness.h"
#include "platform/ui/rect_transform.h"

namespace bench {

inline bool TapPlay(engine::Harness& harness, benchmark::State& state) {
    harness.Step(5);
    auto play = engine::FindGameObject("PlayButton");
    if (!play) {
        state.SkipWithError("no PLAY control in the level");
        return false;
    }
    harness.TapOn(*play->GetComponent<engine::RectTransform>());
    return true;
}

}  // namespace bench
