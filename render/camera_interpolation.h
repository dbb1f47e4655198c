// Where the camera is drawn between two physics steps. Camera rigs follow the player in
// FixedUpdate, so their pose changes only at steps; drawn as they are, a 60 Hz picture of 50 Hz
// steps judders and the interpolated player shakes against the track. A step hook remembers the
// pose of the main camera's outermost parent (the moving rig, or the camera itself) after each of
// the last two steps, and the rig is drawn between them, as bodies are. A rig that other code has
// moved since the last step (a snap to the start) is drawn where it is.
#pragma once

#include "platform/math/quat.h"

namespace engine {

class Transform;

namespace CameraInterpolation {
// Starts (or stops) remembering the rig's pose at every physics step.
void Install();
void Uninstall();
// The interpolated pose of `t` when it is the rig being remembered; false otherwise.
bool Pose(const Transform& t, Vec3& position, Quat& rotation);
}  // namespace CameraInterpolation

}  // namespace engine
