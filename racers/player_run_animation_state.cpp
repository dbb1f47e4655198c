/*
 * Turns the animator's enter and exit callbacks into two hub events that carry no data about which
 * animator raised them.
 */
#include "racers/player_run_animation_state.h"

#include "kit/events/event_manager.h"

using Kelvo::Events::EventManager;

void PlayerRunAnimationState::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    EventManager::DoFireCharacterEnterRunStateEvent();
}

void PlayerRunAnimationState::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    EventManager::DoFireCharacterExitRunStateEvent();
}
