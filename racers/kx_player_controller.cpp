#include "racers/kx_player_controller.h"

#include <stdexcept>

#include "config/game_config.h"
#include "game/hub/health_sink.h"
#include "game/hub/input_state.h"
#include "game/hub/level_menus.h"
#include "kit/events/event_manager.h"
#include "kit/math/list_extensions.h"
#include "platform/log/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/tween/tweens.h"
#include "racers/character_animation_controller.h"
#include "racers/kx_player_color_controller.h"

using engine::Vec3;
using Kelvo::Events::EventManager;
using Kelvo::Events::Listen;

namespace {
// Head collider radius after every load and at game end.
constexpr float kHeadRadius = 0.2f;
// Progress at the start of a run: a little past the first point, so the first sample has a heading.
constexpr float kStartProgress = 0.002f;
constexpr float kHealthDrain = -2.0f;
constexpr float kHealthDrainInterval = 0.5f;
}  // namespace

KxPlayerController::KxPlayerController() = default;
KxPlayerController::~KxPlayerController() = default;

void KxPlayerController::Initialize() {
    KxBaseCharacterController::Initialize();
    _PlayerDistancePerSecond = _configs->PlayerDistancePerSecond;
    RegisterEvents();
}

void KxPlayerController::RegisterEvents() {
    // Never removed: the hub keeps them, silenced once this racer is destroyed.
    auto self = Self<KxPlayerController>().Shared();
    EventManager::OnInputDrag() += Listen(self, &KxPlayerController::PlayerDrag);
    EventManager::OnFingerDown() += Listen(self, &KxPlayerController::FingerDown);
    EventManager::OnFingerUp() += Listen(self, &KxPlayerController::FingerUp);
}

void KxPlayerController::AnswerInterpolationValueQuery() {
    _answeringPlayer = Self<KxPlayerController>();
    // A plain function: registering it again from a later level adds no second answer.
    EventManager::OnGetPlayerInterpolationValue() +=
        Kelvo::Events::Func<float>(&KxPlayerController::AnsweringPlayerInterpolationValue);
}

float KxPlayerController::AnsweringPlayerInterpolationValue() {
    const KxPlayerController* player = _answeringPlayer.Get();
    return player ? player->GetInterpolationValue() : 0.0f;
}

void KxPlayerController::LoadGame(bool generateNewLevel) {
    KxBaseCharacterController::LoadGame(generateNewLevel);
    if (generateNewLevel) {
        KxPlatformData data = EventManager::DoFireGetCurrentPlatformDataEvent();
        if (!data.Path)
            throw std::runtime_error(
                "KxPlayerController.LoadGame: no level path has been published on the racing hub");
        _interpolationTable->InitializePoints(ListExtensions::ConvertToVector3(*data.Path));
        CalculateInterpolationSpeed();
    }
    _ColorController->SetColor(_configs->PlayerColor);
    _ColorController->HideGlow();
    _InterpolationValue = kStartProgress;
    SetRightPosition(0.0f);
    ResetPlayerToInitialPosition();
    SetHeadColliderRadius(kHeadRadius);
}

void KxPlayerController::StartGame() {
    KxBaseCharacterController::StartGame();
    StartCoroutine(HealthDecrease());
}

void KxPlayerController::UnloadGame() {
    _StopMovement = true;
}

engine::Routine KxPlayerController::HealthDecrease() {
    // The first pass runs at once; a stop is noticed at the next resume.
    while (!_StopMovement) {
        health->ModifyHealth(kHealthDrain);
        engine::Log::Info("HealthDecrease");
        co_await engine::WaitForSeconds{kHealthDrainInterval};
    }
}

void KxPlayerController::ResetPlayerToInitialPosition() {
    KxBaseCharacterController::ResetPlayerToInitialPosition();
    // The camera gets the start point before the run begins.
    EventManager::DoFirePlayerPointUpdateEvent(_currentEvaluation);
}

void KxPlayerController::Move() {
    KxBaseCharacterController::Move();
    EventManager::DoFirePlayerPointUpdateEvent(_currentEvaluation);
    // Kept on purpose: this odd error line is logged on every move step while the dragging flag is
    // set. Nothing in the game sets the flag, so it appears only in a scene that sets it itself.
    if (input->IsDragging()) engine::Log::Error("Trueaaa");
}

void KxPlayerController::TransitionToSolid(bool /*isDeath*/) {}

void KxPlayerController::TransitionToVoxels() {}

// ---- Game end ---------------------------------------------------------------------------------

void KxPlayerController::GameEnd() {
    _StopMovement = true;
    EventManager::DoFireDeactivateInputEvent();
    SetPhysicsState(true);
    SetHeadColliderRadius(kHeadRadius);
    engine::Log::Info("GAME OVER");
    SetBaseTransformHeight(0.0f, false);
}

bool KxPlayerController::FallDown() {
    if (_StopMovement) return true;
    GameEnd();
    _CharacterAnimationController->PlayAnimation(CharacterAnimationType::Fall);
    _MovingRb->AddForce(Vec3(0.0f, -5.0f, 15.0f), engine::ForceMode::Impulse);
    return true;
}

void KxPlayerController::CollidedWithHurdle() {
    if (_StopMovement) return;
    GameEnd();
    _CharacterAnimationController->PlayAnimation(CharacterAnimationType::Death);
}

// ---- End of the path --------------------------------------------------------------------------

void KxPlayerController::FinishLineReached() {
    if (_StopMovement) return;
    KxBaseCharacterController::FinishLineReached();
    _finalRacePosition = _PlayerRacePosition;
    EventManager::DoFireDeactivateInputEvent();
}

void KxPlayerController::FinalPointReached() {
    LevelMenus::live->winner = true;
    engine::Log::Info("PLAYER REACHED FINAL POSITION");
}

void KxPlayerController::SetPlayerRacePosition(PlayerRacePositionModel model) {
    KxBaseCharacterController::SetPlayerRacePosition(model);
    EventManager::DoFireSetPlayerRacePositionEvent(model.PlayerRacePosition);
}

// ---- Scale pulse ------------------------------------------------------------------------------

void KxPlayerController::ApplyPlayerScale() {
    ResetScaleSeq();
}

void KxPlayerController::ResetScaleSeq() {
    // A killed pulse leaves the scale where it had got to.
    _scaleTween.Kill(false);
    _scaleTween = engine::Tweens::CreateSequence();
    _scaleTween.SetLink(*this);  // its completion reaches this racer
}

void KxPlayerController::CollectableCollected() {
    _ColorController->ShowGlow();
    ResetScaleSeq();
    _scaleTween.Append(engine::Tweens::Scale(*_scaleObj, 1.1f, 0.03f).SetEase(engine::Ease::OutSine))
        .Append(engine::Tweens::Scale(*_scaleObj, 1.0f, 0.03f).SetEase(engine::Ease::InSine))
        .OnComplete([this] { _ColorController->HideGlow(); });
}

void KxPlayerController::SetHeadColliderRadius(float radius) {
    _headCollider->SetRadius(radius);
}
