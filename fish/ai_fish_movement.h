// A decorative fish that swims straight ahead along its own forward axis while the player's moving
// body is nearer than its reaction distance, and holds still otherwise. It never turns. Each fish
// draws its own speed when it starts, so a school spreads out as it swims.
#pragma once

#include "platform/core/component.h"

class AIFishMOvement : public engine::Component {
  public:
    // The object it reacts to; replaced at start by the scene object named "MovingBody".
    engine::Ref<engine::GameObject> player;
    // Units per second; at start replaced by a random value between this and kMaxSpeed.
    float speed = 5.0f;
    float distanceOffSet = 400.0f;

    static constexpr float kMaxSpeed = 12.0f;

    void Start() override;
    void Update() override;

    float dist() const { return _dist; }

  private:
    float _dist = 0.0f;
};
