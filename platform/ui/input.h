// Keyboard state as the game reads it, frame by frame. The window client (and tests) inject key
// changes; they take effect at the start of the next frame, so "went down this frame" is true for
// exactly the one frame in which the change arrived, however briefly the key was held.
//
// Named axes: "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows, S/W) read in
// [-1, 1]. GetAxis eases towards the keys' direction at 3 units a second and back to 0 at the same
// rate, jumping to 0 first when the direction reverses; GetAxisRaw reads -1, 0 or 1 at once.
#pragma once

#include <string_view>

#include "platform/ui/key.h"

namespace engine {

namespace Input {
bool GetKey(Key key);
// The key went down in this frame.
bool GetKeyDown(Key key);
// The key came up in this frame.
bool GetKeyUp(Key key);
// Throws std::invalid_argument for an axis name other than "Horizontal" and "Vertical".
float GetAxis(std::string_view axisName);
float GetAxisRaw(std::string_view axisName);

// A second down for a key already held (key repeat) is ignored, as is an up for a key not held.
void InjectKeyDown(Key key);
void InjectKeyUp(Key key);
// Releases every key and drops queued changes without reporting them (tests, focus loss).
void Reset();
// Engine use: applies the queued changes; run by the engine at the start of every frame.
void BeginFrame();
}  // namespace Input

}  // namespace engine
