#include "fish/rotator.h"

#include "platform/core/time.h"

void Rotator::Update() {
    // Rotate about the object's own axes, its turn worked out only when it changes.
    transform().Rotate(_step({0.0f, speed * engine::Time::deltaTime(), 0.0f}));
}
