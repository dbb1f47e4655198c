// The abstract racer: carries a character along the level's path. Every physics step it advances
// its progress (a fraction of the path's length), samples its path sampler there, adds the
// sideways offset that dragging steers, and moves its rigid body part of the way towards that
// point and the path's direction. Around that core: an acceleration ramp at the start of a run,
// two body states (Solid on the ground; Voxel raised with a speed boost and a decaying forward
// surge), a fall test, the run-out at the end of the path, and a standing record.
#pragma once

#include <memory>

#include "kit/events/kx_player_state.h"
#include "kit/events/player_race_position_model.h"
#include "kit/math/eval_point.h"
#include "platform/core/component.h"
#include "platform/math/euler_cache.h"
#include "platform/math/last_result.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"
#include "track/interpolation_table.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

class GameConfig;
class InteractionController;
class SteeringState;
class KxBaseTransitionController;
class KxPlayerColorController;
class CharacterAnimationController;

class KxBaseCharacterController : public engine::Component {
  public:
    // Below this height a Solid racer has left the track.
    static constexpr float kFallHeight = -0.1f;

    KxBaseCharacterController();
    ~KxBaseCharacterController() override;

    // Scene wiring.
    std::shared_ptr<GameConfig> _configs;
    // The visible character, switched on and off together with _Collider.
    engine::Ref<engine::GameObject> _CharacterObj;
    // Holder of the character's visuals; raised to the fly height while in Voxel.
    engine::Transform* _BaseTransform = nullptr;
    engine::Ref<engine::Collider> _Collider;
    engine::Ref<engine::Animator> _Animator;
    // The object that travels along the path, and its physics body.
    engine::Transform* _MovingObj = nullptr;
    engine::Ref<engine::Rigidbody> _MovingRb;
    engine::Ref<engine::Animator> animator;
    engine::Ref<InteractionController> interaction;
    engine::Ref<KxBaseTransitionController> _TransitionController;
    engine::Ref<KxPlayerColorController> _ColorController;
    // Whether the steering is inverted: read whenever the racer places its body.
    engine::Ref<SteeringState> steering;
    bool _IsNpc = false;

    // Read access.
    KxPlayerState PlayerState() const { return _playerState; }
    // Progress along the path, as a fraction of its length.
    float InterpolationValue() const { return _InterpolationValue; }
    // A point ahead of and above the travelling object.
    engine::Vec3 PlayerPredictedPosition() const;
    engine::Rgba PlayerColor() const;
    float PlayerBoostSpeed() const { return _BoostMultiplier / _TargetBoost; }
    float RightPosition() const { return _rightPosition; }
    float DragRotationDelta() const { return _dragRotationDelta; }
    float BoostPositionDelta() const { return _boostPositionDelta; }
    bool IsNpc() const { return _IsNpc; }

    // Lifecycle, driven by the game manager through the concrete racer.
    virtual void Initialize();
    virtual void LoadGame(bool generateNewLevel);
    virtual void StartGame();
    virtual void UnloadGame();
    void CompleteGame() {}
    void FailGame() {}

    // Called by the move step when a Solid racer has dropped below -0.1; true means the racer is
    // falling and keeps its current height.
    virtual bool FallDown() = 0;
    virtual void CollidedWithHurdle() = 0;

    void CollectVoxels(float voxels);
    bool CanCollect() const;
    bool CanConsume() const;
    bool CanCollapse() const;
    PlayerRacePositionModel GetPlayerRacePositionModel();
    virtual void SetPlayerRacePosition(PlayerRacePositionModel model);

  protected:
    // The per-step update.
    void FixedUpdate() override;

    void SetPlayerState(KxPlayerState state) { _playerState = state; }
    void SetRightPosition(float value) { _rightPosition = value; }
    void SetDragRotationDelta(float value) { _dragRotationDelta = value; }

    virtual void FingerUp() {}
    virtual void TransitionToSolid(bool isDeath);
    virtual void TransitionToVoxels();
    virtual void Deteriorate() {}
    virtual void ResetPlayerToInitialPosition();
    virtual void Move();
    virtual void ApplyPlayerScale() = 0;
    virtual void FinishLineReached();
    // Run 0.5 s into the run-out.
    virtual void FinalPointReached() = 0;
    virtual void Collapsed();

    void CalculateInterpolationSpeed();
    // Hub handlers.
    void PlayerDrag(engine::Vec3 drag);
    void FingerDown() { _IsFingerUp = false; }

    void UpdatePlayerBody(engine::Vec3 point, engine::Quat tangent);
    void ForceSetTransform(engine::Vec3 point, engine::Quat tangent);
    void SetBaseTransformHeight(float targetHeight, bool animate);
    void SetPhysicsState(bool state);
    void SetCharacterState(bool state);
    void ForceTurnToSolid();
    void PlayIdleAnimation();
    void PlayVictoryAnimation();

    std::unique_ptr<CharacterAnimationController> _CharacterAnimationController;
    int _PlayerId = 0;
    int _PlayerRacePosition = 0;
    float _InterpolationSpeed = 0.0f;
    float _Acceleration = 0.0f;
    float _InterpolationValue = 0.0f;
    float _BoostMultiplier = 0.0f;
    float _TargetBoost = 0.0f;
    float _PlayerDistancePerSecond = 0.0f;
    bool _StopMovement = true;
    bool _IsInitialized = false;
    bool _IsFingerUp = false;
    EvalPoint _currentEvaluation;
    // Shared so that computer racers can be handed their spawner's sampler.
    std::shared_ptr<InterpolationTable> _interpolationTable;

  private:
    void SetBoostPositionDelta(float value) { _boostPositionDelta = value; }
    void CheckForPathEnd();
    void CalculateAcceleration();
    void CalculateBoost();
    void CalculateBoostDelta();
    void ResetMovement();
    void TranisitionToSolidComplete();
    void TranisitionToVoxelComplete();
    void PlayDiveEndAnimation();

    KxPlayerState _playerState = KxPlayerState::Voxel;
    float _rightPosition = 0.0f;
    float _dragRotationDelta = 0.0f;
    float _boostPositionDelta = 0.0f;
    PlayerRacePositionModel _playerRacePositionModel;
    // The path's heading as Euler angles for a tangent, and the leaned heading: both stay the same
    // along a straight stretch, so the trigonometry runs only where the path or the lean changes.
    engine::LastResult<engine::Vec3, engine::Vec3> _pathHeading;
    engine::EulerCache _leanedHeading;
};
