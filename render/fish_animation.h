// How a fish model moves for the state its animator plays: a swimming wave through the body (fast
// while running, slow at rest), nose down while falling, belly up when dead, a happy spin on victory.
// Drawing only: the object's transform is never changed.
#pragma once

#include <string_view>

#include "platform/math/quat.h"

namespace engine {

struct FishMotion {
    float amplitude = 0.0f;  // side sway of the tail as a fraction of the length
    float frequency = 0.0f;  // radians per second of the wave
    Quat turn;               // extra rotation in the model's frame
    Vec3 offset;             // extra displacement in the model's frame
};

// `state` is the animator's current state name (empty: no animator, an idle swim); `stateTime` the
// state's normalized time; `time` the game clock in seconds.
FishMotion FishMotionFor(std::string_view state, float stateTime, float time);

}  // namespace engine
