// The level scene's game manager: when the scene is created it sets up the level's runtime
// objects in a fixed order (path holder, track generator, player racer, camera rig); before the
// first frame it generates the track for the scene's build index and parks the player at the
// start of the path. The run itself begins when the menu layer calls StartGame.
#pragma once

#include <cstdint>
#include <memory>

#include "camera/kx_camera_controller.h"
#include "platform/core/component.h"
#include "racers/kx_npc_controller.h"
#include "racers/kx_player_controller.h"
#include "track/kx_level_controller.h"
#include "track/kx_platform_controller.h"

class GameConfig;

class GameManager : public engine::Component {
  public:
    // Scene wiring.
    std::shared_ptr<GameConfig> _configs;
    engine::Ref<KxPlatformController> _platformController;
    engine::Ref<KxPlayerController> _playerController;
    engine::Ref<KxCameraController> _cameraController;
    // The computer-racer spawner: used only in a race against computer racers.
    engine::Ref<KxNpcController> _npcController;
    // Computer racers in this level's run; 0 (the usual game) leaves the spawner untouched.
    int32_t _rivalCount = 0;

    // The game manager created last; a new level scene's manager replaces it.
    static inline engine::Ref<GameManager> instance;

    void Awake() override;
    void Start() override;

    // Starts the player racer, then the camera. Every call is forwarded.
    void StartGame();
    // Stops only the player; the track, the camera and the level data stay as they are.
    void StopMOvement();

  private:
    void Initialize();
    // Logs the build index, looks up the scene's track length and loads the track, the player
    // and the camera, in that order. A build index without a PlatformLengths entry throws
    // std::out_of_range after the log line; nothing is loaded then.
    void LoadGame();
    // Not reached by any flow of the game; kept for completeness of the life cycle.
    void UnloadGame();
    // Takes the computer racers back into their pool when the level goes.
    static void UnloadRivalsWithTheLevel();
    void CompleteGame();
    void FailGame();

    std::shared_ptr<KxLevelController> _levelController;
};
