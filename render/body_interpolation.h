// Where a moving body is drawn between two physics steps: between its pose before and after the
// last step, by how far the clock has gone towards the next step. Bodies that other code has just
// moved (their transform no longer at the body's pose) are drawn where they are.
#pragma once

#include "platform/math/quat.h"

namespace engine {

class Transform;

namespace BodyInterpolation {
// The interpolated pose of the transform's own rigid body; false when it has none to interpolate.
bool Pose(const Transform& t, Vec3& position, Quat& rotation);
}  // namespace BodyInterpolation

}  // namespace engine
