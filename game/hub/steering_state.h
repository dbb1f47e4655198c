// Whether the steering is inverted (the invert pick-up), as every racer reads it when it places
// its body. The level's ModificationManager is this; the scene hands it to the racers it builds.
#pragma once

#include "platform/core/component.h"

class SteeringState : public engine::Component {
  public:
    virtual bool SteeringInverted() const = 0;
};
