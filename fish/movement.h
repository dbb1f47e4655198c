// A patroller that follows a waypoint chain in the physics step: in order (wrapping to the first),
// at random, or straight to its current point where it stops. It moves towards the point at a
// steady speed without overshooting and turns to face it. The turn limit grows with the game clock,
// so turns are gentle just after start-up and practically immediate later.
#pragma once

#include <cstdint>

#include "fish/waypoint.h"
#include "platform/core/component.h"

class Movement : public engine::Component {
  public:
    float speed = 0.0f;
    // The chain to follow; without one the patroller stays where it is.
    engine::Ref<Waypoint> wayPoint;
    bool sequence = false;
    // Only used when sequence is clear.
    bool random = false;
    float changePointDistance = 0.2f;
    // Degrees of turn allowed per step for each second of game time.
    float smoothRotationSpeed = 0.5f;

    void FixedUpdate() override;

    int32_t currentPoint() const { return _currentPoint; }
    float distanceWaypoint() const { return _distanceWaypoint; }
    int32_t randomPointIndex() const { return _randomPointIndex; }

  private:
    int32_t _currentPoint = 0;
    float _distanceWaypoint = 0.0f;
    int32_t _randomPointIndex = 0;
};
