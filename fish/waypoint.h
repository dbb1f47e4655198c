// A chain of points for a patroller to follow. Points can be set by the scene; at start the direct
// children of its object are added after them, in child order, so a chain is usually laid out as
// child objects.
#pragma once

#include <vector>

#include "platform/core/component.h"

class Waypoint : public engine::Component {
  public:
    // The points in visiting order.
    std::vector<engine::Ref<engine::GameObject>> points;

    void Start() override;

    int pCount() const { return _pCount; }

  private:
    int _pCount = 0;
};
