/*
 * Each frame re-reads the body's own rotation and adds a yaw step: at the default speed and 0.02 s
 * a frame, 40 x 0.02 = 0.8 degrees.
 */
#include "fish/rotating.h"

#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"

void Rotating::Awake() {
    _rotatingPart = GetComponent<engine::Rigidbody>();
}

void Rotating::Update() {
    _rotVector = _rotatingPart->rotation().EulerAngles() +
                 engine::Vec3{0.0f, _speed * engine::Time::deltaTime(), 0.0f};
    _newRotation = engine::Quat::Euler(_rotVector);
    _rotatingPart->MoveRotation(_newRotation);
}
