// The fish's own animation machine answers every request of the racer's presentation with the state
// of the same name, which the renderer poses the model from.
#include "scenes/racer_parts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/anim/animator.h"
#include "platform/core/objects.h"
#include "racers/character_animation_controller.h"
#include "support/engine_fixture.h"

using namespace engine;

class FishMachineTest : public EngineTest {};

TEST_F(FishMachineTest, EveryRequestPlaysTheStateOfItsName) {
    struct Case {
        CharacterAnimationType type;
        const char* state;
    };
    const Case cases[] = {
        {CharacterAnimationType::Run, "Run"},   {CharacterAnimationType::Victory, "Victory"},
        {CharacterAnimationType::Fall, "Fall"}, {CharacterAnimationType::Death, "Death"},
        {CharacterAnimationType::Idle, "Idle"},
    };
    auto animator = GameObject::Create("Character")->AddComponent<Animator>();
    animator->SetController(scenes::FishAnimatorController());
    CharacterAnimationController controller(animator);
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        controller.PlayAnimation(c.type);
        Frames(2);
        EXPECT_EQ(std::string(animator->currentStateName()), c.state);
    }
}
