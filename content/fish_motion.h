// How a fish model moves for the state its animator plays: a swimming wave through the body (fast
// while running, slow at rest), nose down while falling, belly up when dead, a happy spin on victory.
// Drawing only: the object's transform is never changed.
#pragma once

#include <string_view>

#include "platform/render_model/mesh_catalog.h"

namespace content {

// Tail sway (amplitude as a fraction of the length, frequency), extra turn and offset of the model.
using FishMotion = engine::AnimatedPose;

// `state` is the animator's current state name (empty: no animator, an idle swim); `stateTime` the
// state's normalized time; `time` the game clock in seconds.
FishMotion FishMotionFor(std::string_view state, float stateTime, float time);

}  // namespace content
