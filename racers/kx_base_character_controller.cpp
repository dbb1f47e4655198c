#include "racers/kx_base_character_controller.h"

#include "config/game_config.h"
#include "game/hub/steering_state.h"
#include "kit/events/event_manager.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tweens.h"
#include "racers/character_animation_controller.h"
#include "racers/kx_base_transition_controller.h"
#include "racers/kx_player_color_controller.h"

using engine::Quat;
using engine::Vec3;
using engine::mathf::Clamp;
using Kelvo::Events::EventManager;

namespace {
// Height a raised racer's body is put back to when it changes state.
constexpr float kRestHeight = -0.0175f;
}  // namespace

KxBaseCharacterController::KxBaseCharacterController()
    : _interpolationTable(std::make_shared<InterpolationTable>()) {}

KxBaseCharacterController::~KxBaseCharacterController() = default;

engine::Vec3 KxBaseCharacterController::PlayerPredictedPosition() const {
    // Three units ahead along the body's own facing and one unit up; neither the speed nor the
    // path's curve is taken into account.
    return _MovingObj->position() + _MovingObj->forward() * 3.0f + _MovingObj->up() * 1.0f;
}

engine::Rgba KxBaseCharacterController::PlayerColor() const {
    return _ColorController->Color();
}

// ---- Lifecycle --------------------------------------------------------------------------------

void KxBaseCharacterController::Initialize() {
    // A second pass would replace the animation controller and lose the type it last played.
    if (_IsInitialized) return;
    _IsInitialized = true;
    _CharacterAnimationController = std::make_unique<CharacterAnimationController>(_Animator);
    _ColorController->Initialize();
}

void KxBaseCharacterController::LoadGame(bool /*generateNewLevel*/) {
    SetCharacterState(true);
    _StopMovement = true;
    PlayIdleAnimation();
    _TransitionController->Load();
    ApplyPlayerScale();
    _MovingRb->SetVelocity(Vec3::Zero());
    SetBoostPositionDelta(0.0f);
    _IsFingerUp = false;
    _BoostMultiplier = 1.0f;
    // The target caps the multiplier in CalculateBoost, so both go back to 1 and no boost carries
    // over from an earlier run.
    _TargetBoost = 1.0f;
    _Acceleration = _configs->PlayerInitialAcceleration;
    // Set directly rather than through TransitionToSolid, which would request DiveEnd over the
    // idle animation asked for above.
    SetPlayerState(KxPlayerState::Solid);
    SetPhysicsState(true);
}

void KxBaseCharacterController::StartGame() {
    _CharacterAnimationController->PlayAnimation(CharacterAnimationType::Run);
    _StopMovement = false;
}

void KxBaseCharacterController::UnloadGame() {
    _StopMovement = true;
}

// ---- Per-step update --------------------------------------------------------------------------

void KxBaseCharacterController::FixedUpdate() {
    if (_StopMovement) return;
    // The stop flag is read once: a racer that stops inside Move still finishes this step.
    Move();
    Deteriorate();
    CheckForPathEnd();
}

void KxBaseCharacterController::CheckForPathEnd() {
    // Tested after Move, so the step that carries the fraction to 1 also starts the finish.
    if (_InterpolationValue >= 1.0f) {
        // Past the end on purpose, so that no later step can mistake it for the last point.
        _InterpolationValue = 1.2f;
        FinishLineReached();
    }
}

void KxBaseCharacterController::CalculateAcceleration() {
    // With a rate of 0.5 and a step of 0.02 s this adds 0.01, so going from 0 to full speed takes
    // about 100 steps.
    _Acceleration =
        Clamp(_Acceleration + _configs->PlayerAccelerationSpeed * engine::Time::fixedDeltaTime(), 0.0f, 1.0f);
}

void KxBaseCharacterController::CalculateBoost() {
    // The boost rises at the acceleration rate; a lowered target cuts it at once.
    _BoostMultiplier =
        Clamp(_BoostMultiplier + _configs->PlayerAccelerationSpeed * engine::Time::fixedDeltaTime(), 0.0f,
              _TargetBoost);
}

void KxBaseCharacterController::CalculateBoostDelta() {
    // The surge is an offset from the path point that shrinks linearly to zero, not extra
    // progress: the racer springs ahead, then falls back to its place on the path.
    SetBoostPositionDelta(
        Clamp(BoostPositionDelta() - _configs->PlayerBoostImpactOverSpeed * engine::Time::fixedDeltaTime(),
              0.0f, _configs->PlayerBoostInitialImpact));
}

void KxBaseCharacterController::Move() {
    const GameConfig& cfg = *_configs;
    const float dt = engine::Time::fixedDeltaTime();

    CalculateAcceleration();
    CalculateBoost();
    CalculateBoostDelta();

    _InterpolationValue = _InterpolationValue + _InterpolationSpeed * dt * _Acceleration * _BoostMultiplier;
    _currentEvaluation = _interpolationTable->Evaluate(_InterpolationValue);
    const Vec3 p = _currentEvaluation.Point;
    const Vec3 tangent = _currentEvaluation.Tangent();
    // A zero tangent (at or past the end) looks along the identity.
    const Vec3 e = _pathHeading.Get(tangent, [](Vec3 t) { return Quat::LookRotation(t).EulerAngles(); });

    const Vec3 f = _MovingObj->forward();
    const float r = RightPosition();
    const float b = BoostPositionDelta();

    // The sideways offset runs along world x whatever the path's heading.
    const float tx = p.x + r + f.x * b;
    const float tz = p.z + f.z * b;
    float ty;
    if (PlayerState() == KxPlayerState::Voxel) {
        ty = p.y + f.y * b;
    } else {
        // On the ground the height is the physics world's, unless the racer has dropped off.
        const float h = _MovingObj->position().y;
        if (h < kFallHeight)
            ty = FallDown() ? h : 0.0f;
        else
            ty = h;
    }

    // Lean from the last drag, at most PlayerMaxDragRotation off the path's heading.
    const float yaw =
        Clamp(e.y + DragRotationDelta(), e.y - cfg.PlayerMaxDragRotation, e.y + cfg.PlayerMaxDragRotation);
    const Quat target = _leanedHeading({e.x, yaw, e.z});

    const Vec3 goal{tx, ty, tz};
    const Quat turn =
        Quat::Lerp(_MovingRb->rotation(), target, Clamp(cfg.PlayerRotationSpeed * dt, 0.0f, 1.0f));

    SetDragRotationDelta(0.0f);

    // Inverted steering mirrors the target across the world's centre line, once: the body then
    // follows the mirrored target from where it actually is, at the usual rate, and settles at -tx.
    const bool inverted = steering->SteeringInverted();

    // The camera follows three quarters of the sideways offset and none of the surge; while the
    // steering is inverted it follows the mirrored point, so the fish stays where the camera looks.
    const Vec3 follow = goal - Vec3(0.25f * r, 0.0f, 0.0f) - f * b;
    _currentEvaluation.Point = inverted ? Vec3(-follow.x, follow.y, follow.z) : follow;
    const Vec3 steered{inverted ? -tx : tx, ty, tz};
    const Vec3 bodyPosition = _MovingRb->position();
    const float k = Clamp(cfg.PlayerMovementSpeed * dt, 0.0f, 1.0f);
    UpdatePlayerBody(bodyPosition + (steered - bodyPosition) * k, turn);
}

void KxBaseCharacterController::UpdatePlayerBody(Vec3 point, Quat tangent) {
    _MovingRb->MovePosition(point);
    _MovingRb->MoveRotation(tangent);
}

// ---- Steering ---------------------------------------------------------------------------------

void KxBaseCharacterController::PlayerDrag(Vec3 drag) {
    // Drags arrive once per frame but are scaled by the physics step, as tuned.
    const float dt = engine::Time::fixedDeltaTime();
    SetRightPosition(Clamp(RightPosition() + dt * drag.x * _configs->PlayerDragSpeed,
                           _configs->PlayerRightBounds.MinValue, _configs->PlayerRightBounds.MaxValue));
    SetDragRotationDelta(drag.x * 50.0f);
}

void KxBaseCharacterController::CalculateInterpolationSpeed() {
    const float length = EventManager::DoFireGetPlatformLengthEvent();
    // Inverts the time the whole path takes: 100 units at 10 per second need 10 s, which gives 0.1
    // of the path per second. The length must be above zero for a finite rate.
    _InterpolationSpeed = 1.0f / (length / _PlayerDistancePerSecond);
}

// ---- Body states ------------------------------------------------------------------------------

void KxBaseCharacterController::TransitionToVoxels() {
    _CharacterAnimationController->PlayAnimation(CharacterAnimationType::DiveStart);
    SetPlayerState(KxPlayerState::Voxel);
    // This sets only the ceiling; the multiplier approaches it at the acceleration rate, while the
    // surge starts at its full size.
    _TargetBoost = _configs->PlayerBoostInVoxel;
    SetBoostPositionDelta(_configs->PlayerBoostInitialImpact);
    SetPhysicsState(false);
    // Clears the speed gathered under gravity, which would otherwise carry on after gravity is
    // switched off.
    ResetMovement();
    SetBaseTransformHeight(_configs->PlayerFlyHeight, !_IsNpc);
}

void KxBaseCharacterController::TransitionToSolid(bool /*isDeath*/) {
    SetPlayerState(KxPlayerState::Solid);
    TranisitionToSolidComplete();
    // The next CalculateBoost clamps the multiplier down to this, so it needs no reset of its own.
    _TargetBoost = 1.0f;
    ApplyPlayerScale();
    SetBoostPositionDelta(0.0f);
    SetBaseTransformHeight(0.0f, false);
}

void KxBaseCharacterController::TranisitionToSolidComplete() {
    ResetMovement();
    PlayDiveEndAnimation();
    SetPhysicsState(true);
}

void KxBaseCharacterController::TranisitionToVoxelComplete() {
    SetPhysicsState(false);
    ResetMovement();
}

void KxBaseCharacterController::ForceTurnToSolid() {
    SetBaseTransformHeight(0.0f, false);
}

// ---- End of the path --------------------------------------------------------------------------

void KxBaseCharacterController::FinishLineReached() {
    // Once the racer has stopped, a further call must not start a second run-out and report the
    // final point twice.
    if (_StopMovement) return;
    _StopMovement = true;
    if (PlayerState() == KxPlayerState::Voxel) {
        PlayDiveEndAnimation();
        SetBaseTransformHeight(0.0f, false);
        // Gravity stays off and the height frozen during the run-out, unlike in TransitionToSolid,
        // which turns gravity back on.
        SetPhysicsState(false);
    }

    // Glide on for 6 units, turning half round on the way, then report the final point.
    const Vec3 goal = _MovingObj->position() + _MovingObj->forward() * 6.0f;
    const Vec3 turn = _MovingObj->eulerAngles() + Vec3(0.0f, 180.0f, 0.0f);
    // The glide lasts 0.5 s. The turn starts at 0.3 s and takes 0.22 s, so it ends at 0.52 s, just
    // after the callback at 0.5 s.
    engine::Tweens::CreateSequence()
        .Append(engine::Tweens::Move(*_MovingObj, goal, 0.5f))
        .Insert(0.3f, engine::Tweens::Rotate(*_MovingObj, turn, 0.22f))
        .InsertCallback(0.5f, [this] { FinalPointReached(); })
        .SetLink(*this);  // the callback reaches this racer, so the run-out ends with it
    // The sequence drives the transform itself, and leftover velocity would pull the body off that
    // line.
    _MovingRb->SetVelocity(Vec3::Zero());
}

// ---- Placement --------------------------------------------------------------------------------

void KxBaseCharacterController::ResetPlayerToInitialPosition() {
    // Reads the present path fraction, so a caller that wants the start of the path must have set
    // the fraction first.
    _currentEvaluation = _interpolationTable->Evaluate(_InterpolationValue);
    ForceSetTransform(_currentEvaluation.Point, Quat::LookRotation(_currentEvaluation.Tangent()));
}

void KxBaseCharacterController::ForceSetTransform(Vec3 point, Quat tangent) {
    _MovingObj->SetPosition(point);
    _MovingObj->SetRotation(tangent);
}

void KxBaseCharacterController::SetBaseTransformHeight(float targetHeight, bool animate) {
    const Vec3 local = _BaseTransform->localPosition();
    const Vec3 target{local.x, targetHeight, local.z};
    // Ends a running rise so that it cannot overwrite the new height. TransitionToVoxels starts no
    // such tween for an NPC, as it passes animate as false for one.
    if (!_IsNpc) engine::Tweens::Kill(_BaseTransform);
    if (animate)
        engine::Tweens::LocalMove(*_BaseTransform, target, 0.2f).SetEase(engine::Ease::OutQuad);
    else
        _BaseTransform->SetLocalPosition(target);
}

void KxBaseCharacterController::ResetMovement() {
    _MovingRb->SetVelocity(Vec3::Zero());
    const Vec3 p = _MovingObj->position();
    // Only the height is put back; x and z stay, so the racer does not jump along the track.
    _MovingObj->SetPosition({p.x, kRestHeight, p.z});
}

void KxBaseCharacterController::SetPhysicsState(bool state) {
    using engine::RigidbodyConstraints;
    _MovingRb->SetUseGravity(state);
    // Rotation is frozen either way because Move sets the turn itself. Without gravity the height
    // is frozen too, so contacts cannot push a flying racer up or down.
    _MovingRb->SetConstraints(state ? RigidbodyConstraints::FreezeRotation
                                    : RigidbodyConstraints::FreezeRotation |
                                          RigidbodyConstraints::FreezePositionY);
}

void KxBaseCharacterController::SetCharacterState(bool state) {
    // Object and collider are switched together, so a hidden racer leaves nothing to bump into.
    _CharacterObj->SetActive(state);
    _Collider->SetEnabled(state);
}

// ---- Animation --------------------------------------------------------------------------------

void KxBaseCharacterController::PlayIdleAnimation() {
    _CharacterAnimationController->PlayAnimation(CharacterAnimationType::Idle);
}

void KxBaseCharacterController::PlayDiveEndAnimation() {
    _CharacterAnimationController->PlayAnimation(CharacterAnimationType::DiveEnd);
}

void KxBaseCharacterController::PlayVictoryAnimation() {
    _CharacterAnimationController->PlayAnimation(CharacterAnimationType::Victory);
}

// ---- Voxels and standings ---------------------------------------------------------------------

void KxBaseCharacterController::CollectVoxels(float /*voxels*/) {
    // The amount is not used here, and a stopped racer keeps the scale it has.
    if (!_StopMovement) ApplyPlayerScale();
}

void KxBaseCharacterController::Collapsed() {
    // The flag also turns CanCollect, CanConsume and CanCollapse false, so a caller that asks
    // first will not collapse the racer twice.
    _StopMovement = true;
    SetCharacterState(false);
}

bool KxBaseCharacterController::CanCollect() const {
    return PlayerState() == KxPlayerState::Solid && !_StopMovement;
}

bool KxBaseCharacterController::CanConsume() const {
    // Collecting needs Solid and consuming needs Voxel, so the two are never allowed together.
    return PlayerState() == KxPlayerState::Voxel && !_StopMovement;
}

bool KxBaseCharacterController::CanCollapse() const {
    return PlayerState() == KxPlayerState::Solid && !_StopMovement;
}

PlayerRacePositionModel KxBaseCharacterController::GetPlayerRacePositionModel() {
    // Refreshes the id and the path fraction only; the race position last stored by
    // SetPlayerRacePosition goes out unchanged.
    _playerRacePositionModel.PlayerId = _PlayerId;
    _playerRacePositionModel.InterpolationValue = _InterpolationValue;
    return _playerRacePositionModel;
}

void KxBaseCharacterController::SetPlayerRacePosition(PlayerRacePositionModel model) {
    // Takes over the whole model; the next GetPlayerRacePositionModel writes this racer's own id
    // and fraction over it.
    _playerRacePositionModel = model;
    _PlayerRacePosition = model.PlayerRacePosition;
}
