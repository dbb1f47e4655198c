// Where the player racer's health drain goes. The level's Health is this; the scene hands it to the
// player racer.
#pragma once

#include "platform/core/component.h"

class HealthSink : public engine::Component {
  public:
    virtual void ModifyHealth(float amount) = 0;
};
