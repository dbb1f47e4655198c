// Turns its object in its own axes every frame: xAngle is a rate in degrees per second, while
// yAngle and zAngle are degrees per frame, so those two turn faster at a higher frame rate.
#pragma once

#include "platform/core/component.h"
#include "platform/math/euler_cache.h"

class RotationObstacles : public engine::Component {
  public:
    float xAngle = 0.0f;
    float yAngle = 0.0f;
    float zAngle = 0.0f;

    void Update() override;

  private:
    // The turn of one frame: the same every frame while the angles and frame time stay the same.
    engine::EulerCache _step;
};
