// References for a character's footstep effects.
#pragma once

#include "platform/core/component.h"

namespace engine {
class Animator;
}

class CharacterRefs : public engine::Component {
  public:
    engine::Ref<engine::Animator> CharacterAnimator;
};
