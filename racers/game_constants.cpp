/*
 * Hashes each parameter name during static initialisation, so that animator calls pass an integer
 * instead of a string. The names must be spelled as the animator has them, since the id depends on
 * the spelling.
 */
#include "racers/game_constants.h"

#include "platform/anim/animator.h"

using engine::Animator;

const int GameConstants::MovementTypeKey = Animator::StringToHash("MovementType");
const int GameConstants::DeathTypeKey = Animator::StringToHash("DeathType");
const int GameConstants::IdleTriggerKey = Animator::StringToHash("Idle");
const int GameConstants::DeathTriggerKey = Animator::StringToHash("Death");
const int GameConstants::DiveStartTriggerKey = Animator::StringToHash("DiveStart");
const int GameConstants::DiveEndTriggerKey = Animator::StringToHash("DiveEnd");
const int GameConstants::FallTriggerKey = Animator::StringToHash("Fall");
const int GameConstants::RunTriggerKey = Animator::StringToHash("Run");
