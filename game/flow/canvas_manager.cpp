/*
 * Forwards button presses to the game-state controller, the scene manager or the application. The
 * loading transition is started by name after a delay, so the name exposed in the constructor and
 * the one passed to Invoke must stay the same.
 */
#include "game/flow/canvas_manager.h"

#include "game/flow/game_state_controller.h"
#include "platform/core/objects.h"
#include "platform/log/log.h"

namespace {

constexpr float kLoadingTransitionDelaySeconds = 4.75f;

}  // namespace

CanvasManager::CanvasManager() {
    ExposeMethod("LoadingTransition", [this] { LoadingTransition(); });
}

void CanvasManager::RestartLevel() {
    GameStateController::Instance->ChangeGameState(GameState::Restart);
}

void CanvasManager::PlayBtn() {
    Invoke("LoadingTransition", kLoadingTransitionDelaySeconds);
}

void CanvasManager::HomeBtn() {
    engine::Log::Info("TataByeBye");
    engine::Application::Quit();
}

void CanvasManager::ResumeGame() {
    GameStateController::Instance->ChangeGameState(GameState::Runing);
}

void CanvasManager::PauseGame() {
    GameStateController::Instance->ChangeGameState(GameState::Pause);
}

void CanvasManager::MainMenu() {
    // From build index 2 this gives 1, the scene to load; from index 0 it gives -1, which takes
    // the early return before the controller is touched.
    const int previous = engine::SceneManager::GetActiveScene().buildIndex() - 1;
    if (previous < 0) {
        // The loader has no scene before it and no game-state controller: stay, but never frozen.
        engine::Log::Warning("MainMenu: there is no scene before build index 0; staying in this scene");
        engine::Time::SetTimeScale(1.0f);
        return;
    }
    engine::SceneManager::LoadScene(previous);
    GameStateController::Instance->ChangeGameState(GameState::Runing);
}
