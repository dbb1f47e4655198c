// Attached to the running state of a racer's animation state machine: announces on the racing hub
// when the character starts and stops running.
#pragma once

#include "platform/anim/state_machine_behaviour.h"

class PlayerRunAnimationState : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};
