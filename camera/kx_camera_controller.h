// Keeps the camera behind the player. It does not know the player: it follows the follow point
// that the player racer publishes on the racing hub after every move step, and each physics step
// moves the rig part of the way towards that point and turns it towards the path's direction.
// It can also move the camera root to an offset that depends on the player's size and body
// state, and shake the shake node; the hub channels that would ask for those are not fired in
// this game, so the root stays at its rest pose and the shake node at zero.
//
// The rig's four nodes: the moving object (travels in world space), the camera root (reset to the
// reference node's local pose; the root tween moves it), the reference node (the root's rest
// pose) and the shake node (its local position shaken around zero).
#pragma once

#include <memory>

#include "kit/events/kx_player_state.h"
#include "kit/math/eval_point.h"
#include "platform/core/component.h"
#include "platform/math/last_result.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"
#include "platform/tween/sequence.h"

class GameConfig;

class KxCameraController : public engine::Component {
  public:
    // Scene wiring.
    std::shared_ptr<GameConfig> _configs;
    engine::Ref<engine::GameObject> _cameraMovingObject;
    engine::Ref<engine::GameObject> _cameraRoot;
    engine::Ref<engine::GameObject> _cameraInitialPosition;
    engine::Ref<engine::GameObject> _cameraShakeTransform;

    // Creation: stopped, handlers registered. First frame: LoadGame, then moving.
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // Stopped again; the handlers are registered again, which adds nothing.
    void Initialize();
    // Resets the root and the shake node and snaps the rig to the last follow point.
    void LoadGame();
    void StartGame() { _stopMovement = false; }
    void CompleteGame();
    void FailGame();

  private:
    void RegisterEvents();
    void StartMovement() { _stopMovement = false; }
    void StopMovement() { _stopMovement = true; }
    void MoveCamera();
    void ForceMove();
    void ResetCamera();
    void UpdateTargetPoint(EvalPoint point);
    void UpdateCameraRoot(float size);
    void CameraStateChange(KxPlayerState state);
    void KillCameraRootSeq();
    void ShakeCamera();
    void ResetShake();

    bool _stopMovement = true;
    EvalPoint _targetPoint;
    KxPlayerState _playerState = KxPlayerState::Voxel;
    engine::Sequence _cameraRootSeq;
    // The heading along the path's tangent, the same all along a straight stretch.
    engine::LastResult<engine::Vec3, engine::Quat> _heading;
};
