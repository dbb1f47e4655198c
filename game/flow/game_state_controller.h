// The level's switches: time scale (running or paused), restarting the level, and the delayed
// hand-over of a lost or won run to the menus. It keeps no state of its own: every request acts at
// once and on its own, and the same request may come any number of times.
//
// The game-over and level-complete steps are invoked by name after a delay in game time, so a pause
// holds them and a scene change drops them; each request schedules its own step.
#pragma once

#include <cstdint>
#include <vector>

#include "game/hub/game_state.h"
#include "game/hub/game_state_requests.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

class GameStateController : public GameStateRequests {
  public:
    GameStateController();

    // The live controller; other components reach it only through this.
    static engine::Ref<GameStateController> Instance;

    // Scene data that no operation reads.
    GameState gameState = GameState::Runing;
    // Shown by the game-over step.
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<engine::GameObject> levelComplete;
    static inline int32_t leveNo = 1;
    std::vector<engine::Ref<engine::GameObject>> environment;

    void ChangeGameState(GameState gameState) override;

    void Awake() override;

  private:
    // 0.5 s after a GameOver request: lose panel, player stopped, game-over panel.
    void GameOverLogic();
    // 2 s after a LevelComplete request: the menus take the win from here.
    void LoadNextLevel();
};
