// Destroys its object a set time of game time after it wakes (effects that remove themselves).
#pragma once

#include "platform/core/component.h"

namespace engine {

class DestroyAfter : public Component {
  public:
    explicit DestroyAfter(float seconds = 1.0f) : seconds(seconds) {}
    float seconds;
    void Awake() override;
};

}  // namespace engine
