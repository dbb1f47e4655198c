#include "game/flow/fall_watch.h"

#include "fish/interaction_controller.h"
#include "game/flow/game_state_controller.h"

void FallWatch::Update() {
    if (_reported || body->transform().position().y >= lostHeight) return;
    _reported = true;
    if (auto interaction = body->GetComponent<InteractionController>())
        interaction->RecordLoss(LossReason::Fell);
    GameStateController::Instance->ChangeGameState(GameState::GameOver);
}
