// A marker on a waypoint: the colour and size of the sphere a debug view may draw there. It does
// nothing while the game runs.
#pragma once

#include "platform/core/component.h"
#include "platform/math/vec.h"

class PointColor : public engine::Component {
  public:
    engine::Rgba color{1.0f, 1.0f, 1.0f, 1.0f};
    float radius = 1.0f;
};
