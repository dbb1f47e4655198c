// Keeps its object at a target's position plus an offset, for short effects that travel with what
// made them (the puff of a fish eaten goes on with the fish instead of staying on the track behind
// it, where the chase camera sweeps through it).
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/math/vec.h"

namespace scenes {

class FollowTarget : public engine::Component {
  public:
    engine::Ref<engine::GameObject> target;
    engine::Vec3 offset{};

    void LateUpdate() override;
};

}  // namespace scenes
