/*
 * Carries out state requests: time-scale changes and the scene reload happen inside
 * ChangeGameState, while a lost or won run is handed to a method invoked by name after a delay.
 * Those delayed steps then act on the live menus and the level's game manager.
 */
#include "game/flow/game_state_controller.h"

#include "game/flow/game_manager.h"
#include "game/hub/level_menus.h"
#include "platform/core/objects.h"

engine::Ref<GameStateController> GameStateController::Instance;

namespace {

constexpr float kGameOverDelaySeconds = 0.5f;
constexpr float kLevelCompleteDelaySeconds = 2.0f;

}  // namespace

GameStateController::GameStateController() {
    // These strings must equal the ones ChangeGameState passes to Invoke, because the delayed
    // steps are requested by name.
    ExposeMethod("GameOverLogic", [this] { GameOverLogic(); });
    ExposeMethod("LoadNextLevel", [this] { LoadNextLevel(); });
}

void GameStateController::Awake() {
    engine::KeepFirstInstance(Instance, *this);
    // Copied from Instance, not from this object, so both references name the same controller when
    // a second one wakes.
    live = Instance;
}

void GameStateController::ChangeGameState(GameState requested) {
    switch (requested) {
        case GameState::Runing:
            engine::Time::SetTimeScale(1.0f);
            break;
        case GameState::Restart:
            // The reloaded scene must not start frozen.
            engine::Time::SetTimeScale(1.0f);
            engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
            break;
        case GameState::Pause:
            engine::Time::SetTimeScale(0.0f);
            break;
        case GameState::GameOver:
            Invoke("GameOverLogic", kGameOverDelaySeconds);
            break;
        case GameState::LevelComplete:
            Invoke("LoadNextLevel", kLevelCompleteDelaySeconds);
            break;
    }
}

void GameStateController::GameOverLogic() {
    LevelMenus::live->LevelFailed();
    GameManager::instance->StopMOvement();
    gameOverPanel->SetActive(true);
}

// Despite its name it loads no scene: it only raises the flag that starts the win display.
void GameStateController::LoadNextLevel() {
    LevelMenus::live->winner = true;
}
