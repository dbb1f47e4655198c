// Turns a racer's animation requests into parameter changes of its animation state machine. A
// request for the type last requested changes nothing, even if the machine has moved on by itself.
#pragma once

#include "platform/core/ref.h"
#include "racers/character_animation_type.h"

namespace engine {
class Animator;
}

class CharacterAnimationController {
  public:
    explicit CharacterAnimationController(engine::Ref<engine::Animator> animator);

    void PlayAnimation(CharacterAnimationType animationType);
    void SetAnimatorSpeed(float speed);

  private:
    void PlayIdle();
    void PlayRun();
    void PlayDeath();
    void PlayVictory();
    void PlayDiveStart();
    void PlayDiveEnd();
    void PlayFallDown();
    void SetAnimatorState(int id, int state);
    void TriggerAnimation(int id);

    engine::Ref<engine::Animator> _characterAnimator;
    CharacterAnimationType _animationType = CharacterAnimationType::None;
};
