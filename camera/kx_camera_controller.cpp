/*
 * Moves a camera rig towards a stored follow point on each physics step and turns it along the
 * path's direction there. Point and state events only store their value, and the next step or size
 * event reads it, while size and shake events start tweens on their own nodes at once. Start has
 * to snap the rig, root and shake node into place before it clears the stop flag, so that the
 * follow begins from the current point and not from wherever the scene put the rig.
 */
#include "camera/kx_camera_controller.h"

#include "config/game_config.h"
#include "kit/events/event_manager.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/math/quat.h"
#include "platform/tween/tweens.h"

using engine::Quat;
using engine::Vec3;
using Kelvo::Events::EventManager;
using Kelvo::Events::Listen;

namespace {

// Tangents shorter than this count as zero: the end of the path, or no point received yet.
constexpr float kZeroTangent = 1e-5f;

constexpr float kShakeSeconds = 0.5f;
constexpr float kShakeStrength = 0.5f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;

}  // namespace

void KxCameraController::Awake() {
    _stopMovement = true;
    RegisterEvents();
}

void KxCameraController::Start() {
    LoadGame();
    _stopMovement = false;
}

void KxCameraController::FixedUpdate() {
    if (!_stopMovement) MoveCamera();
}

void KxCameraController::Initialize() {
    _stopMovement = true;
    RegisterEvents();
}

void KxCameraController::RegisterEvents() {
    auto self = Self<KxCameraController>().Shared();
    EventManager::OnPlayerPointUpdate() += Listen(self, &KxCameraController::UpdateTargetPoint);
    EventManager::OnPlayerScaleUpdate() += Listen(self, &KxCameraController::UpdateCameraRoot);
    EventManager::OnPlayerStateChange() += Listen(self, &KxCameraController::CameraStateChange);
    EventManager::OnShakeCamera() += Listen(self, &KxCameraController::ShakeCamera);
}

void KxCameraController::LoadGame() {
    ResetCamera();
    ForceMove();
    ResetShake();
    _playerState = KxPlayerState::Solid;
}

// Stops the follow only. A root tween or shake already under way runs on, as neither looks at
// _stopMovement.
void KxCameraController::CompleteGame() {
    _playerState = KxPlayerState::Solid;
    _stopMovement = true;
}

void KxCameraController::FailGame() {
    _playerState = KxPlayerState::Solid;
    _stopMovement = true;
}

void KxCameraController::MoveCamera() {
    engine::Transform& rig = _cameraMovingObject->transform();
    const float dt = engine::Time::deltaTime();
    Vec3 target = _targetPoint.Point;
    Vec3 current = rig.position();
    // Each step closes the fraction k of the remaining gap, so the rig slows down as it gets near.
    // With a speed of 5 and a step of 0.02 s, k is 0.1 and a gap of 2 shrinks to 1.8. The upper
    // limit of 1 keeps a long step from overshooting the point.
    float k = engine::mathf::Clamp(_configs->CameraMovementSpeed * dt, 0.0f, 1.0f);
    rig.SetPosition(current + (target - current) * k);

    Vec3 tangent = _targetPoint.Tangent();
    if (tangent.Magnitude() < kZeroTangent) return;  // keep the last heading
    float turn = engine::mathf::Clamp(_configs->CameraRotationSpeed * dt, 0.0f, 1.0f);
    const Quat& heading = _heading.Get(tangent, [](Vec3 t) { return Quat::LookRotation(t); });
    rig.SetRotation(Quat::Lerp(rig.rotation(), heading, turn));
}

void KxCameraController::ForceMove() {
    Vec3 tangent = _targetPoint.Tangent();
    // A zero tangent gives no direction to look along, and a snap has no earlier heading worth
    // keeping, so the rig falls back to the identity rotation.
    Quat heading = tangent.Magnitude() < kZeroTangent ? Quat::Identity() : Quat::LookRotation(tangent);
    _cameraMovingObject->transform().SetPositionAndRotation(_targetPoint.Point, heading);
}

void KxCameraController::ResetCamera() {
    // The tween has to end first, or its next update would pull the root away from the rest pose
    // again.
    KillCameraRootSeq();
    engine::Transform& rest = _cameraInitialPosition->transform();
    _cameraRoot->transform().SetLocalPosition(rest.localPosition());
    _cameraRoot->transform().SetLocalRotation(rest.localRotation());
}

void KxCameraController::UpdateTargetPoint(EvalPoint point) {
    _targetPoint = point;
}

void KxCameraController::UpdateCameraRoot(float size) {
    // Scaling starts from the rest offset and not from the root's present place, so repeated size
    // events don't add up.
    Vec3 offset = _cameraInitialPosition->transform().localPosition();
    Vec3 target;
    float duration;
    if (_playerState == KxPlayerState::Solid) {
        // With a multiplier of 0.5, size 1 gives 0.5, which is raised to 1, and size 3 gives 1.5
        // times the rest offset.
        float m = _configs->CameraRootMultiplierOnScale * size;
        target = offset * (m < 1.0f ? 1.0f : m);  // never closer than the rest offset
        duration = _configs->CameraTransitionTimeInSolidState;
    } else {
        // Here the product is added to the rest offset, so 0.5 and size 1 already give 1.5 times
        // that offset.
        float m = _configs->CameraRootMultiplierInVoxelState * size;
        target = offset + offset * m;
        duration = _configs->CameraTransitionTimeInVoxelState;
    }
    KillCameraRootSeq();
    _cameraRootSeq = engine::Tweens::CreateSequence();
    _cameraRootSeq.Append(engine::Tweens::LocalMove(_cameraRoot->transform(), target, duration)
                              .SetEase(engine::Ease::InOutQuad));
}

// The root doesn't move on a state change; the new state takes effect at the next size event.
void KxCameraController::CameraStateChange(KxPlayerState state) {
    _playerState = state;
}

void KxCameraController::KillCameraRootSeq() {
    _cameraRootSeq.Kill(false);
}

void KxCameraController::ShakeCamera() {
    engine::Transform& shake = _cameraShakeTransform->transform();
    engine::Tweens::Kill(&shake, false);
    engine::Transform* node = &shake;
    engine::Tweens::ShakePosition(shake, kShakeSeconds, Vec3::One() * kShakeStrength, kShakeVibrato,
                                  kShakeRandomness, true)
        .OnComplete([node] { node->SetLocalPosition(Vec3::Zero()); });
}

void KxCameraController::ResetShake() {
    engine::Transform& shake = _cameraShakeTransform->transform();
    engine::Tweens::Kill(&shake, false);
    // Written after the kill, since a shake still running would overwrite it.
    shake.SetLocalPosition(Vec3::Zero());
}
