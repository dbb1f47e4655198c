/*
 * Translates a requested animation into an integer parameter, a trigger, or both, on one animator.
 * PlayAnimation drops a repeat of the last request, records a new one and hands it to the matching
 * Play method. Where a method uses both kinds of parameter, the integer is written first, so the
 * trigger is not raised beside an outdated value.
 */
#include "racers/character_animation_controller.h"

#include "platform/anim/animator.h"
#include "platform/random/random.h"
#include "racers/game_constants.h"

namespace {
// Values of "MovementType".
constexpr int kIdle = 0;
constexpr int kRunning = 1;
constexpr int kVictory = 3;
constexpr int kDiving = 4;
}  // namespace

CharacterAnimationController::CharacterAnimationController(engine::Ref<engine::Animator> animator)
    : _characterAnimator(std::move(animator)) {}

void CharacterAnimationController::PlayAnimation(CharacterAnimationType animationType) {
    // Without this test, a caller that repeats Run every step would raise its trigger every step.
    if (animationType == _animationType) return;
    // None is recorded too, so asking for None between two Death requests lets the second one
    // through.
    _animationType = animationType;
    switch (animationType) {
        case CharacterAnimationType::Idle:
            PlayIdle();
            break;
        case CharacterAnimationType::Run:
            PlayRun();
            break;
        case CharacterAnimationType::Death:
            PlayDeath();
            break;
        case CharacterAnimationType::Victory:
            PlayVictory();
            break;
        case CharacterAnimationType::DiveStart:
            PlayDiveStart();
            break;
        case CharacterAnimationType::DiveEnd:
            PlayDiveEnd();
            break;
        case CharacterAnimationType::Fall:
            PlayFallDown();
            break;
        default:  // None and anything else are only remembered
            break;
    }
}

void CharacterAnimationController::SetAnimatorSpeed(float speed) {
    _characterAnimator->SetSpeed(speed);
}

void CharacterAnimationController::PlayIdle() {
    SetAnimatorState(GameConstants::MovementTypeKey, kIdle);
    TriggerAnimation(GameConstants::IdleTriggerKey);
}

void CharacterAnimationController::PlayRun() {
    SetAnimatorState(GameConstants::MovementTypeKey, kRunning);
    TriggerAnimation(GameConstants::RunTriggerKey);
}

// The upper bound of Range is left out for whole numbers, so DeathType becomes 1 or 2.
void CharacterAnimationController::PlayDeath() {
    // Two death poses, picked at random; the movement value stays as it was.
    SetAnimatorState(GameConstants::DeathTypeKey, engine::Random::Range(1, 3));
    TriggerAnimation(GameConstants::DeathTriggerKey);
}

void CharacterAnimationController::PlayVictory() {
    // Victory raises no trigger; the movement value 3 alone announces it.
    SetAnimatorState(GameConstants::MovementTypeKey, kVictory);
}

void CharacterAnimationController::PlayDiveStart() {
    SetAnimatorState(GameConstants::MovementTypeKey, kDiving);
    TriggerAnimation(GameConstants::DiveStartTriggerKey);
}

void CharacterAnimationController::PlayDiveEnd() {
    // The movement value returns to running without a Run request, and the type remembered is
    // DiveEnd, so a later Run still passes.
    SetAnimatorState(GameConstants::MovementTypeKey, kRunning);
    TriggerAnimation(GameConstants::DiveEndTriggerKey);
}

void CharacterAnimationController::PlayFallDown() {
    // Shares its movement value with Run and DiveEnd, so only the trigger tells a fall apart.
    SetAnimatorState(GameConstants::MovementTypeKey, kRunning);
    TriggerAnimation(GameConstants::FallTriggerKey);
}

void CharacterAnimationController::SetAnimatorState(int id, int state) {
    _characterAnimator->SetInteger(id, state);
}

void CharacterAnimationController::TriggerAnimation(int id) {
    _characterAnimator->SetTrigger(id);
}
