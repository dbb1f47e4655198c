#include "fish/rotation_obstacles.h"

#include "platform/core/time.h"

void RotationObstacles::Update() {
    transform().Rotate({xAngle * engine::Time::deltaTime(), yAngle, zAngle});
}
