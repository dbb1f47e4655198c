#include "fish/rotation_obstacles.h"

#include "platform/core/time.h"

void RotationObstacles::Update() {
    // Rotate about the object's own axes, its turn worked out only when it changes.
    transform().Rotate(_step({xAngle * engine::Time::deltaTime(), yAngle, zAngle}));
}
