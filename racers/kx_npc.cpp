#include "racers/kx_npc.h"

#include "config/game_config.h"
#include "kit/events/event_manager.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/random/random.h"
#include "platform/tween/tweens.h"
#include "racers/character_animation_controller.h"
#include "racers/kx_player_color_controller.h"

using engine::Quat;
using engine::Vec3;
using Kelvo::Events::EventManager;

namespace {
// A fall draw at or below this falls; above it the racer skims the gap.
constexpr float kFallChance = 0.6f;
// Drift draws from the voxel probability up to this drift right, above it left.
constexpr float kRightDriftLimit = 0.65f;

float PlayerProgress() {
    return EventManager::DoFireGetPlayerInterpolationValueEvent();
}
}  // namespace

void KxNpc::Load(bool generateNewLevel, float gap, engine::Rgba color, int npcId,
                 std::shared_ptr<InterpolationTable> interpolationTable) {
    _interpolationTable = std::move(interpolationTable);
    Initialize();
    SetBaseTransformHeight(0.0f, false);
    LoadGame(generateNewLevel);
    _InterpolationValue = gap;
    ResetPlayerToInitialPosition();
    // At spawn the offset runs across the path's heading; the move steps apply it along world x.
    const Vec3 scattered = _currentEvaluation.Point + _MovingObj->right() * RightPosition();
    ForceSetTransform(scattered, Quat::LookRotation(_currentEvaluation.Tangent()));
    _ColorController->SetColor(color);
    _PlayerId = npcId;
}

void KxNpc::Initialize() {
    if (_IsInitialized) return;
    KxBaseCharacterController::Initialize();
    const GameConfig& cfg = *_configs;
    _hurdleRaycastWait = engine::WaitForSeconds{cfg.NpcHurdleRaycastDelay};
    _npcBehaviourWait = engine::WaitForSeconds{cfg.NpcBehaviourDelay};
    _resumeBehaviourWait = engine::WaitForSeconds{cfg.NpcResumeBehaviourWait};
    _PlayerDistancePerSecond = cfg.PlayerDistancePerSecond;
    CalculateInterpolationSpeed();
    _boostInterpolationSpeed = _InterpolationSpeed;
}

void KxNpc::LoadGame(bool generateNewLevel) {
    KxBaseCharacterController::LoadGame(generateNewLevel);
    const GameConfig& cfg = *_configs;
    SetRightPosition(engine::Random::Range(cfg.PlayerRightBounds.MinValue, cfg.PlayerRightBounds.MaxValue));
    _holdHurdleDetection = false;
    _PlayerDistancePerSecond = engine::Random::Range(cfg.NpcNormalDistancePerSecondRange.MinValue,
                                                     cfg.NpcNormalDistancePerSecondRange.MaxValue);
    // The speed itself is left as it was until the first behaviour tick.
    CalculateGapsFromPlayerToDie();
}

void KxNpc::CalculateGapsFromPlayerToDie() {
    const GameConfig& cfg = *_configs;
    const float length = EventManager::DoFireGetPlatformLengthEvent();
    _minGapFromPlayerToDie = 1.0f / (length / cfg.NpcDistanceFromPlayerToDie);
    _minDistanceFromPlayer = 1.0f / (length / cfg.NpcMinDistanceFromPlayer);
    _maxDistanceFromPlayer = 1.0f / (length / cfg.NpcMaxDistanceFromPlayer);
}

void KxNpc::StartGame() {
    KxBaseCharacterController::StartGame();
    _npcBehaviourCR = StartCoroutine(NpcBehaviourCR());
}

void KxNpc::UnloadGame() {
    _StopMovement = true;
    StopBehaviourCR();
    StopResumeBehaviourCR();
}

void KxNpc::SetPlayerRacePosition(PlayerRacePositionModel /*model*/) {}

void KxNpc::FingerUp() {
    _InterpolationSpeed = _boostInterpolationSpeed;
}

// ---- Per-step update and hurdles --------------------------------------------------------------

void KxNpc::FixedUpdate() {
    KxBaseCharacterController::FixedUpdate();
    AvoidHurdle();
}

void KxNpc::AvoidHurdle() {
    if (_holdHurdleDetection || _StopMovement) return;
    const GameConfig& cfg = *_configs;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(_raycastPoint->position(), _raycastPoint->forward(),
                                 cfg.NpcHurdleRaycastDistance, cfg.NpcHurdleLayerMask, hit)) {
        // Dodge to the other side of the hurdle's parent; one dead centre is passed on the left.
        const float h = hit.transform()->localPosition().x;
        MoveRandomRight(h < 0.0f ? 1.0f : -1.0f);
        _IsFingerUp = false;
    }
    // One ray per rest, hit or not.
    _holdHurdleDetection = true;
    StartCoroutine(HoldHurdleDetectionCR());
}

engine::Routine KxNpc::HoldHurdleDetectionCR() {
    co_await _hurdleRaycastWait;
    _holdHurdleDetection = false;
}

void KxNpc::MoveRandomRight(float dir) {
    const GameConfig& cfg = *_configs;
    const float amount = engine::Random::Range(cfg.NpcDragRange.MinValue, cfg.NpcDragRange.MaxValue);
    _dragTween.Kill(false);
    // The tween's value is a drag input, fed to the steering every frame, not a position.
    _dragTween = engine::Tweens::To([this] { return RightPosition(); },
                                    [this](float value) { PlayerDrag(Vec3(value, 0.0f, 0.0f)); },
                                    amount * dir, cfg.NpcDragTime)
                     .SetLink(*this);
}

// ---- Behaviour --------------------------------------------------------------------------------

engine::Routine KxNpc::NpcBehaviourCR() {
    co_await _npcBehaviourWait;
    if (_StopMovement) co_return;
    if (!AdjustSpeedBasedOnPlayer()) {
        const float r = engine::Random::Value();
        if (r < _configs->NpcConversionToVoxelProb) {
            if (_IsFingerUp)
                FingerDown();
            else
                FingerUp();
        } else {
            FingerDown();
            MoveRandomRight(r < kRightDriftLimit ? 1.0f : -1.0f);
        }
    }
    _npcBehaviourCR = StartCoroutine(NpcBehaviourCR());
}

bool KxNpc::AdjustSpeedBasedOnPlayer() {
    const GameConfig& cfg = *_configs;
    const float p = PlayerProgress();
    const float v = _InterpolationValue;
    ValueRange range = cfg.NpcNormalDistancePerSecondRange;
    bool wellBehind = false;
    if (v < p && p - v > _minDistanceFromPlayer) {
        wellBehind = true;
        if (engine::Random::Value() < cfg.NpcBoostProbToCatchUpPlayer) {
            range = cfg.NpcMaxDistancePerSecondRange;
            ApplyPlayerScale();
            FingerUp();
        }
    } else if (v > p && v - p > _maxDistanceFromPlayer) {
        range = cfg.NpcMinDistancePerSecondRange;
    }
    _PlayerDistancePerSecond = engine::Random::Range(range.MinValue, range.MaxValue);
    CalculateInterpolationSpeed();
    return wellBehind;
}

bool KxNpc::IsNotInViewOfPlayer() const {
    const float p = PlayerProgress();
    const float v = _InterpolationValue;
    if (v < p) return true;
    return v - p > _minGapFromPlayerToDie;
}

// ---- Falls, hurdles, pauses -------------------------------------------------------------------

bool KxNpc::FallDown() {
    if (_StopMovement) return true;
    // Out of the player's sight the move step holds the racer at track height.
    if (IsNotInViewOfPlayer()) return HoldAtTrackHeight();
    if (engine::Random::Value() > kFallChance) {
        FingerUp();
        return HoldAtTrackHeight();
    }
    PauseBehaviour();
    _CharacterAnimationController->PlayAnimation(CharacterAnimationType::Fall);
    _MovingRb->AddForce(Vec3(0.0f, -5.0f, 15.0f), engine::ForceMode::Impulse);
    return true;
}

bool KxNpc::HoldAtTrackHeight() {
    // The move step puts the body back at track height; without this the fall speed that gravity
    // builds up meanwhile would carry it lower with every step until it dropped through.
    const Vec3 v = _MovingRb->velocity();
    _MovingRb->SetVelocity({v.x, 0.0f, v.z});
    return false;
}

void KxNpc::CollidedWithHurdle() {
    if (_StopMovement || IsNotInViewOfPlayer()) return;
    PauseBehaviour();
    _CharacterAnimationController->PlayAnimation(CharacterAnimationType::Death);
}

void KxNpc::Collapsed() {
    _StopMovement = true;
    SetCharacterState(false);
    StopBehaviourCR();
    StopResumeBehaviourCR();
    _resumeBehaviourCR = StartCoroutine(CheckToResumeBehaviourCR());
}

void KxNpc::PauseBehaviour() {
    _StopMovement = true;
    SetPhysicsState(true);
    StopBehaviourCR();
    // A resume check already running goes on beside the new one.
    _resumeBehaviourCR = StartCoroutine(CheckToResumeBehaviourCR());
}

engine::Routine KxNpc::CheckToResumeBehaviourCR() {
    co_await _resumeBehaviourWait;
    if (PlayerProgress() > _InterpolationValue)
        ResumeBehaviour();
    else
        _resumeBehaviourCR = StartCoroutine(CheckToResumeBehaviourCR());
}

void KxNpc::ResumeBehaviour() {
    _StopMovement = false;
    SetCharacterState(true);
    _MovingRb->SetVelocity(Vec3::Zero());
    // Back on the centre line at the progress where it stopped.
    ResetPlayerToInitialPosition();
    _npcBehaviourCR = StartCoroutine(NpcBehaviourCR());
    _CharacterAnimationController->PlayAnimation(CharacterAnimationType::Run);
}

void KxNpc::StopBehaviourCR() {
    if (_npcBehaviourCR != 0) StopCoroutine(_npcBehaviourCR);
    _npcBehaviourCR = 0;
}

void KxNpc::StopResumeBehaviourCR() {
    if (_resumeBehaviourCR != 0) StopCoroutine(_resumeBehaviourCR);
    _resumeBehaviourCR = 0;
}

// ---- End of the path --------------------------------------------------------------------------

void KxNpc::FinishLineReached() {
    KxBaseCharacterController::FinishLineReached();
    StopBehaviourCR();
    StopResumeBehaviourCR();
}

void KxNpc::FinalPointReached() {
    PlayIdleAnimation();
}
