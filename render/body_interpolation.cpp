#include "render/body_interpolation.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace engine::BodyInterpolation {

bool Pose(const Transform& t, Vec3& position, Quat& rotation) {
    auto rb = t.gameObject().GetComponent<Rigidbody>();
    if (!rb || !rb->isActiveAndEnabled()) return false;
    // Moved by other code since the step (a teleport): draw it there.
    if ((t.position() - rb->position()).SqrMagnitude() > 1e-8f) return false;
    const float alpha = Physics::InterpolationAlpha();
    position = rb->InterpolatedPosition(alpha);
    rotation = rb->InterpolatedRotation(alpha);
    return true;
}

}  // namespace engine::BodyInterpolation
