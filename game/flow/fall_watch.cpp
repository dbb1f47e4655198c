/*
 * Compares the body's height with lostHeight each frame; _reported latches, so the game-over
 * request is made once.
 */
#include "game/flow/fall_watch.h"

#include "game/flow/game_state_controller.h"

void FallWatch::Update() {
    if (_reported || body->transform().position().y >= lostHeight) return;
    _reported = true;
    GameStateController::Instance->ChangeGameState(GameState::GameOver);
}
