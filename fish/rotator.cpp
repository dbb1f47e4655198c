#include "fish/rotator.h"

#include "platform/core/time.h"

void Rotator::Update() {
    transform().Rotate({0.0f, speed * engine::Time::deltaTime(), 0.0f});
}
