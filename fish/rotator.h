// Spins its object about its own y axis at a steady rate: the default 50 degrees a second makes a
// full turn in 7.2 s.
#pragma once

#include "platform/core/component.h"
#include "platform/math/euler_cache.h"

class Rotator : public engine::Component {
  public:
    float speed = 50.0f;  // degrees per second

    void Update() override;

  private:
    // The turn of one frame: the same every frame while speed and frame time stay the same.
    engine::EulerCache _step;
};
