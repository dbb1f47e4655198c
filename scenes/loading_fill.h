// Fills a slider once, from its minimum to its maximum, over a fixed time of game time, and then
// holds it full: the loader's progress towards opening the level.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/slider.h"

namespace scenes {

class LoadingFill : public engine::Component {
  public:
    engine::Ref<engine::Slider> slider;
    float seconds = 3.0f;

    void Start() override;
    void Update() override;

  private:
    float _elapsed = 0.0f;
};

}  // namespace scenes
