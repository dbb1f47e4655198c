// Base of behaviours attached to a state of an animation state machine. The animator tells them
// when it enters and when it leaves that state. One instance may serve every animator sharing the
// controller, so per-animator data belongs on the animator's object, reached through `animator`.
#pragma once

#include "platform/anim/animator_state_info.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                              int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                             int /*layerIndex*/) {}
};

}  // namespace engine
