// The racer's looks: animation requests, colour and glow, transition hooks, run-state announcements.
#include <gtest/gtest.h>

#include <set>

#include "kit/events/event_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/objects.h"
#include "platform/render_model/shader.h"
#include "racers/character_animation_controller.h"
#include "racers/game_constants.h"
#include "racers/kx_player_color_controller.h"
#include "racers/kx_player_transition_controller.h"
#include "racers/player_run_animation_state.h"
#include "support/engine_fixture.h"

using namespace engine;
using Kelvo::Events::EventManager;

namespace {

const char* const kTriggers[] = {"Idle", "Run", "Death", "DiveStart", "DiveEnd", "Fall"};
// Tests write this value before a request. If it is still there afterwards, the request left the
// parameter alone.
constexpr int kUnset = -9;  // a "MovementType" no request ever writes

// The machine has the parameters but a single state and no transitions. Nothing can consume a
// trigger, so each one stays set until a test reads or resets it.
std::shared_ptr<AnimatorController> FishMachine() {
    auto c = std::make_shared<AnimatorController>("Fish");
    c->AddInteger("MovementType", kUnset);
    c->AddInteger("DeathType", kUnset);
    for (const char* t : kTriggers) c->AddTrigger(t);
    c->AddState("Idle");
    return c;
}

class AnimationRequestTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        animator = GameObject::Create("Character")->AddComponent<Animator>();
        animator->SetController(FishMachine());
        controller = std::make_unique<CharacterAnimationController>(animator);
    }
    // The triggers that are set, by name.
    std::set<std::string> SetTriggers() const {
        // Returning the whole set lets a test notice an extra trigger as well as a missing one.
        std::set<std::string> out;
        for (const char* t : kTriggers)
            if (animator->GetTrigger(Animator::StringToHash(t))) out.insert(t);
        return out;
    }
    // Without transitions no trigger resets itself, so one left by an earlier request would be
    // counted for the next.
    void ClearTriggers() {
        for (const char* t : kTriggers) animator->ResetTrigger(t);
    }
    int Movement() const { return animator->GetInteger("MovementType"); }

    Ref<Animator> animator;
    std::unique_ptr<CharacterAnimationController> controller;
};

}  // namespace

TEST_F(AnimationRequestTest, EachRequestSetsItsMovementValueAndTrigger) {
    struct Case {
        CharacterAnimationType type;
        int movement;  // kUnset: left alone
        const char* trigger;
    };
    const Case cases[] = {
        {CharacterAnimationType::Idle, 0, "Idle"},        {CharacterAnimationType::Run, 1, "Run"},
        {CharacterAnimationType::Victory, 3, nullptr},    {CharacterAnimationType::DiveStart, 4, "DiveStart"},
        {CharacterAnimationType::DiveEnd, 1, "DiveEnd"},  {CharacterAnimationType::Fall, 1, "Fall"},
        {CharacterAnimationType::Death, kUnset, "Death"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The reset comes before the None request, so the Death case, which expects the value
        // untouched, also shows that None writes no movement value. The trigger comparison shows
        // in the same way that None sets no trigger.
        animator->SetInteger("MovementType", kUnset);
        ClearTriggers();
        controller->PlayAnimation(CharacterAnimationType::None);  // so that every case is a change
        controller->PlayAnimation(c.type);
        EXPECT_EQ(Movement(), c.movement);
        std::set<std::string> expected;
        // Victory has no trigger of its own, so its expected set stays empty and only the movement
        // value tells that it was applied.
        if (c.trigger) expected.insert(c.trigger);
        EXPECT_EQ(SetTriggers(), expected);
    }
}

TEST_F(AnimationRequestTest, RepeatingARequestChangesNothingButADifferentOneInBetweenDoes) {
    controller->PlayAnimation(CharacterAnimationType::Run);
    // Wiping the traces of the first Run means that anything found after the second one was
    // written by it. The controller compares a request with the last one it stored and skips an
    // equal one.
    animator->SetInteger("MovementType", kUnset);
    ClearTriggers();
    controller->PlayAnimation(CharacterAnimationType::Run);
    EXPECT_EQ(Movement(), kUnset);
    EXPECT_TRUE(SetTriggers().empty());

    // Idle -> Death -> Idle: the second Idle differs from the stored Death and is applied again.
    controller->PlayAnimation(CharacterAnimationType::Idle);
    controller->PlayAnimation(CharacterAnimationType::Death);
    // The first Idle already wrote 0 and set its trigger. Both are wiped after Death, so the
    // values checked below can come only from the second Idle.
    animator->SetInteger("MovementType", kUnset);
    ClearTriggers();
    controller->PlayAnimation(CharacterAnimationType::Idle);
    EXPECT_EQ(Movement(), 0);
    EXPECT_EQ(SetTriggers(), std::set<std::string>{"Idle"});
}

TEST_F(AnimationRequestTest, DeathPicksOneOfTwoPosesAtRandom) {
    std::set<int> seen;
    for (int i = 0; i < 64; ++i) {
        // A Death straight after a Death would be skipped as a repeat, so each round goes through
        // Idle to get a new draw.
        controller->PlayAnimation(CharacterAnimationType::Idle);
        controller->PlayAnimation(CharacterAnimationType::Death);
        seen.insert(animator->GetInteger("DeathType"));
    }
    // With even odds, 64 draws would miss one of the poses with a chance of 2 x 0.5^64, which is
    // negligible. Comparing the whole set also rules out a value other than 1 or 2.
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST_F(AnimationRequestTest, ParameterIdsAreTheAnimatorsIdsOfTheNames) {
    // The keys must equal the animator's own hashes, otherwise a request would address a parameter
    // that the machine does not have.
    EXPECT_EQ(GameConstants::MovementTypeKey, Animator::StringToHash("MovementType"));
    EXPECT_EQ(GameConstants::FallTriggerKey, Animator::StringToHash("Fall"));
}

namespace {

class ColorTest : public EngineTest {
  protected:
    // Both renderers get the same shared material, so a test can tell whether one of them was
    // given its own copy. Initialize is left to the caller, because a test may need to prepare the
    // renderers first.
    Ref<KxPlayerColorController> MakeRacer(const MaterialRef& shared) {
        auto racer = GameObject::Create("Racer");
        auto head = GameObject::Create("Head", &racer->transform())
                        ->AddComponent<MeshRenderer>(PrimitiveMesh::Sphere, shared);
        auto body = GameObject::Create("Body", &racer->transform())
                        ->AddComponent<MeshRenderer>(PrimitiveMesh::Cube, shared);
        auto colors = racer->AddComponent<KxPlayerColorController>();
        colors->_PlayerHead = head;
        colors->_PlayerBodyRenderer = body;
        return colors;
    }
    const int colorId = Shader::PropertyToID("_Color");
};

}  // namespace

TEST_F(ColorTest, AColourTintsHeadAndBodyAndALaterOneReplacesIt) {
    auto shared = MakeMaterial("Fish", Rgba::White());
    auto racer = MakeRacer(shared);
    // An override the body already carries reaches the head too: both share one block.
    MaterialPropertyBlock existing;
    existing.SetFloat("_Dissolve", 0.25f);
    // This must happen before Initialize, and only on the body. Finding 0.25 on the head as well
    // shows that the existing block was taken over and that setting a colour does not wipe its
    // other values.
    racer->_PlayerBodyRenderer->SetPropertyBlock(existing);
    racer->Initialize();

    racer->SetColor(Rgba(1, 0, 0));
    // The second colour must replace the first outright: a blend would leave some red in the
    // result.
    racer->SetColor(Rgba(0, 0, 1));
    for (auto& r : {racer->_PlayerHead, racer->_PlayerBodyRenderer}) {
        EXPECT_EQ(r->propertyBlock().GetColor(colorId), Rgba(0, 0, 1));
        EXPECT_EQ(r->propertyBlock().GetFloat(Shader::PropertyToID("_Dissolve")), 0.25f);
        // A property block overrides values for one renderer, so the racers can differ in colour
        // and still share one material.
        EXPECT_TRUE(r->sharedMaterial() == shared);  // no material copy for a colour
    }
    EXPECT_EQ(racer->Color(), Rgba(0, 0, 1));
}

TEST_F(ColorTest, GlowStaysOnTheRacersOwnMaterialInstances) {
    auto shared = MakeMaterial("Fish", Rgba::White());
    auto racer = MakeRacer(shared);
    auto other = MakeRacer(shared);
    racer->Initialize();
    other->Initialize();

    // Hiding a glow that was never shown must be harmless, since nothing obliges a caller to show
    // it first.
    other->HideGlow();  // never shown: stays off
    EXPECT_FALSE(other->_PlayerHead->material().IsKeywordEnabled(KxPlayerColorController::kGlowKeyword));

    racer->ShowGlow();
    EXPECT_TRUE(racer->_PlayerHead->material().IsKeywordEnabled(KxPlayerColorController::kGlowKeyword));
    EXPECT_TRUE(
        racer->_PlayerBodyRenderer->material().IsKeywordEnabled(KxPlayerColorController::kGlowKeyword));
    // The glow is a material keyword, which a property block cannot carry. Switched on in the
    // shared material it would light up every racer that uses it, so it belongs on each renderer's
    // own instance.
    EXPECT_FALSE(shared->IsKeywordEnabled(KxPlayerColorController::kGlowKeyword));
    EXPECT_FALSE(
        other->_PlayerBodyRenderer->material().IsKeywordEnabled(KxPlayerColorController::kGlowKeyword));

    racer->HideGlow();
    EXPECT_FALSE(racer->_PlayerHead->material().IsKeywordEnabled(KxPlayerColorController::kGlowKeyword));
    EXPECT_FALSE(
        racer->_PlayerBodyRenderer->material().IsKeywordEnabled(KxPlayerColorController::kGlowKeyword));
}

TEST_F(EngineTest, PlayerTransitionHooksPlayAndClearTheSpeedParticles) {
    auto racer = GameObject::Create("Racer");
    auto particles = GameObject::Create("Speed", &racer->transform())->AddComponent<ParticleSystem>();
    // With this off, only the hook can start the particles, so the check after Load() is
    // meaningful.
    particles->playOnAwake = false;
    particles->burstCount = 5;
    auto hooks = racer->AddComponent<KxPlayerTransitionController>();
    hooks->_speedParticles = particles;

    hooks->Load();  // does nothing
    EXPECT_FALSE(particles->isPlaying());
    hooks->TransitionToVoxel();
    // Playing only starts the system. The burst of 5 needs frames to run before there are live
    // particles to count.
    Frames(2);
    EXPECT_TRUE(particles->isEmitting());
    EXPECT_GT(particles->particleCount(), 0);
    hooks->TransitionToSolid();
    EXPECT_FALSE(particles->isEmitting());
    // No frame has passed since the hook, so the particles cannot have died of age: the hook
    // itself must clear them.
    EXPECT_EQ(particles->particleCount(), 0);  // the live ones are cleared, not left to fly on
}

namespace {
int runEnters = 0;
int runExits = 0;
}  // namespace

TEST_F(EngineTest, TheRunStateAnnouncesEnteringAndLeaving) {
    EventManager::OnCharacterEnterRunState() += [] { ++runEnters; };
    EventManager::OnCharacterExitRunState() += [] { ++runExits; };
    runEnters = runExits = 0;

    auto machine = FishMachine();
    machine->AddState("Run");
    // Unlike the bare machine of the request tests, this one has transitions in both directions,
    // so the triggers set by PlayAnimation really move it between states.
    machine->AddTransition("Idle", "Run").If("Run");
    machine->AddTransition("Run", "Idle").If("Idle");
    // The behaviour is attached to the Run state alone, so its announcements mark the entering and
    // leaving of that state.
    machine->AddBehaviour<PlayerRunAnimationState>("Run");
    auto animator = GameObject::Create("Character")->AddComponent<Animator>();
    animator->SetController(machine);
    CharacterAnimationController controller(animator);

    // A first frame lets the animator settle in Idle before any trigger is set.
    Frames(1);
    controller.PlayAnimation(CharacterAnimationType::Run);
    // PlayAnimation only sets the trigger. The transition is taken when the animator updates, so
    // the counters are read after a frame.
    Frames(1);
    EXPECT_EQ(runEnters, 1);
    // Entering must not announce a leave as well, so the exit count is checked before Idle is
    // requested.
    EXPECT_EQ(runExits, 0);
    controller.PlayAnimation(CharacterAnimationType::Idle);
    Frames(1);
    EXPECT_EQ(runExits, 1);
}
