// Spins the rigid body on its object about the world's vertical axis: its yaw grows by speed
// degrees a second, handed to the body as a rotation move so that physics and drawing stay smooth.
#pragma once

#include "platform/core/component.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace engine {
class Rigidbody;
}

class Rotating : public engine::Component {
  public:
    void Awake() override;
    void Update() override;

    // Designer value (degrees per second), private in the scene's view.
    float speed() const { return _speed; }
    void SetSpeed(float value) { _speed = value; }

  private:
    engine::Ref<engine::Rigidbody> _rotatingPart;
    float _speed = 40.0f;
    engine::Vec3 _rotVector;
    engine::Quat _newRotation;
};
