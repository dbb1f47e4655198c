// The touch input's dragging flag as the player racer reads it on every move step. The level's
// InputController is this; the scene hands it to the player racer.
#pragma once

#include "platform/core/component.h"

class InputState : public engine::Component {
  public:
    virtual bool IsDragging() const = 0;
};
