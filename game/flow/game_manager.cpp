/*
 * Drives the level's controllers through their life cycle by forwarding each stage to them in
 * turn. Awake wires them up and Start loads them, so StartGame relies on both having run. The
 * rival count gates each call to the computer-racer spawner, so it has to be set before Awake and
 * stay unchanged afterwards.
 */
#include "game/flow/game_manager.h"

#include <stdexcept>
#include <string>

#include "config/game_config.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/vibration/vibration.h"

void GameManager::Awake() {
    Initialize();
    instance = Self<GameManager>();
    engine::Vibration::Init();
}

void GameManager::Start() {
    LoadGame();
}

void GameManager::Initialize() {
    // The path holder must be listening before the track publishes its path.
    _levelController = KxLevelController::Create();
    _platformController->Initialize();
    _playerController->Initialize();
    _cameraController->Initialize();
    if (_rivalCount > 0) {
        _npcController->Initialize();
        // The computer racers pace themselves by the player's progress.
        _playerController->AnswerInterpolationValueQuery();
        // The hook is a static function that carries no object, so it finds its manager through
        // instance when it runs.
        engine::Engine::SetHook(engine::EngineHook::SceneTidyUp, &GameManager::UnloadRivalsWithTheLevel);
    }
}

void GameManager::UnloadRivalsWithTheLevel() {
    GameManager* manager = instance.Get();
    // The hook may run when the current manager is gone or has no rivals, for example after a
    // level with rivals gives way to one without.
    if (!manager || manager->_rivalCount <= 0 || !manager->_npcController) return;
    manager->_npcController->UnloadGame();
}

void GameManager::LoadGame() {
    const int buildIndex = engine::SceneManager::GetActiveScene().buildIndex();
    engine::Log::Info("PlatformIndex: " + std::to_string(buildIndex));
    const std::vector<float>& lengths = _configs->PlatformLengths;
    // With three lengths, build indices 0 to 2 pass and 3 throws.
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= lengths.size()) {
        throw std::out_of_range("GameConfig.PlatformLengths has no entry for build index " +
                                std::to_string(buildIndex) + " (it has " + std::to_string(lengths.size()) +
                                " entries)");
    }
    const float length = lengths[static_cast<size_t>(buildIndex)];
    _platformController->LoadGame(true, length);
    // The player reads back the path that the track just published.
    _playerController->LoadGame(true);
    if (_rivalCount > 0) _npcController->LoadGame(true, _rivalCount);
    _cameraController->LoadGame();
}

void GameManager::StartGame() {
    _playerController->StartGame();
    _cameraController->StartGame();
    if (_rivalCount > 0) _npcController->StartGame();
}

void GameManager::StopMOvement() {
    // Stopping is the player's own unload, so a later UnloadGame unloads the player a second time.
    _playerController->UnloadGame();
}

void GameManager::UnloadGame() {
    _playerController->UnloadGame();
    _platformController->UnloadGame();
    if (_rivalCount > 0) _npcController->UnloadGame();
}

void GameManager::CompleteGame() {
    _cameraController->CompleteGame();
}

void GameManager::FailGame() {
    _cameraController->FailGame();
}
