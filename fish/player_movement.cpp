/*
 * Samples the axes every frame and moves in the physics step, using the latest sample.
 */
#include "fish/player_movement.h"

#include "platform/core/time.h"
#include "platform/ui/input.h"

void PlayerMovement::Update() {
    _move.x = engine::Input::GetAxis("Horizontal");
    _move.z = engine::Input::GetAxis("Vertical");
}

void PlayerMovement::FixedUpdate() {
    transform().Translate(_move * (engine::Time::fixedDeltaTime() * speed));
}
