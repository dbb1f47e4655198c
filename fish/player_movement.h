// A test object driven by the keyboard axes: "Horizontal" moves it along its own x axis and
// "Vertical" along its own z axis. On a touch device both axes stay 0 and it does not move.
#pragma once

#include "platform/core/component.h"
#include "platform/math/vec.h"

class PlayerMovement : public engine::Component {
  public:
    float speed = 2.0f;

    void Update() override;
    void FixedUpdate() override;

    engine::Vec3 move() const { return _move; }

  private:
    engine::Vec3 _move;
};
