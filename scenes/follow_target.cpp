/*
 * Moves the object to its target plus the offset; without a target it stays put.
 */
#include "scenes/follow_target.h"

namespace scenes {

void FollowTarget::LateUpdate() {
    if (target) transform().SetPosition(target->transform().position() + offset);
}

}  // namespace scenes
