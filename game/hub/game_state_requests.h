// The game-state switches as the game parts below the level's flow ask for them (the fish's
// contacts end the run this way). The level's GameStateController answers them and is the live
// one while it is GameStateController::Instance.
#pragma once

#include "game/hub/game_state.h"
#include "platform/core/component.h"

class GameStateRequests : public engine::Component {
  public:
    virtual void ChangeGameState(GameState gameState) = 0;

    // The live controller's requests; absent while no controller is live.
    static engine::Ref<GameStateRequests> live;
};
