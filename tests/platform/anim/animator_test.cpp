/*
 * Drives a small runner state machine frame by frame and checks the current state, the triggers
 * and the normalised time. The controller holds the definition and can be shared, while each
 * animator keeps its own parameters and state; one probe on the Run state hears about all
 * animators that use the controller. Parameters set between frames take effect when a frame is
 * stepped, so the tests set, step and then look. The last test needs no animator: it builds faulty
 * controllers and compares the error texts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/state_machine_behaviour.h"
#include "platform/core/objects.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// The probe belongs to the controller and not to one animator, so each entry carries the name of
// the game object to tell the callers apart.
struct RunStateProbe : StateMachineBehaviour {
    std::vector<std::string> calls;
    void OnStateEnter(Animator& a, const AnimatorStateInfo& info, int) override {
        calls.push_back("enter " + a.gameObject().name + " " + std::string(info.name));
    }
    void OnStateExit(Animator& a, const AnimatorStateInfo& info, int) override {
        calls.push_back("exit " + a.gameObject().name + " " + std::string(info.name));
    }
};

// A runner's controller: idle, run, a short fall, death from anywhere, victory from running.
std::shared_ptr<AnimatorController> RunnerController(std::shared_ptr<RunStateProbe>& probe) {
    // The probe goes back through the reference parameter, so a test can read the calls the
    // controller's behaviour received.
    auto c = std::make_shared<AnimatorController>("Runner");
    c->AddInteger("MovementType");
    c->AddInteger("DeathType");
    for (const char* t : {"Idle", "Run", "Death", "Fall"}) c->AddTrigger(t);
    c->AddState("Idle");
    c->AddState("Run", 0.8f);
    c->AddState("Fall", 0.5f, false);
    c->AddState("Death", 1.0f, false);
    c->AddState("Victory");
    // ToSelf lets this transition fire while Idle is already the current state, which also uses up
    // the trigger. The Death transition below lacks it and does not re-enter Death.
    c->AddAnyStateTransition("Idle").If("Idle").ToSelf();
    c->AddAnyStateTransition("Death").If("Death");
    c->AddTransition("Idle", "Run").If("Run");
    c->AddTransition("Run", "Fall").If("Fall");
    // Waits for a value and not for a trigger. Nothing resets the integer afterwards, so it holds
    // until a test sets another.
    c->AddTransition("Run", "Victory").Equals("MovementType", 3);
    // Both parts are needed: Fall has to play to its full length, and MovementType has to be 1 at
    // that time.
    c->AddTransition("Fall", "Run").ExitTime(1.0f).Equals("MovementType", 1);
    probe = c->AddBehaviour<RunStateProbe>("Run");
    return c;
}

class AnimatorTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        controller = RunnerController(probe);
        obj = GameObject::Create("Fish");
        animator = obj->AddComponent<Animator>();
        animator->SetController(controller);
    }
    std::string State() const { return std::string(animator->currentStateName()); }

    std::shared_ptr<RunStateProbe> probe;
    std::shared_ptr<AnimatorController> controller;
    Ref<GameObject> obj;
    Ref<Animator> animator;
};

}  // namespace

TEST_F(AnimatorTest, TriggersAndParametersDriveTheStates) {
    // The first frame brings the animator into Idle, the state added first.
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    animator->SetInteger("MovementType", 1);
    animator->SetTrigger("Run");
    Frames(1);
    EXPECT_EQ(State(), "Run");
    EXPECT_FALSE(animator->GetTrigger(Animator::StringToHash("Run")));  // used by the transition
    animator->SetTrigger("Fall");
    Frames(1);
    EXPECT_EQ(State(), "Fall");
    // At 20 ms a frame, 24 frames stay just short of the exit time and the 25th reaches 0.5 s.
    // MovementType is still 1 from above, so the way back to Run is then open.
    Frames(24);  // 0.48 s of a 0.5 s fall
    EXPECT_EQ(State(), "Fall");
    Frames(1);
    EXPECT_EQ(State(), "Run");
    // No trigger is set here; the value alone takes the animator out of Run.
    animator->SetInteger("MovementType", 3);
    Frames(1);
    EXPECT_EQ(State(), "Victory");
    animator->SetInteger("DeathType", 2);
    animator->SetTrigger("Death");
    Frames(1);
    EXPECT_EQ(State(), "Death");
    Frames(1);
    EXPECT_EQ(State(), "Death");  // no self re-entry from the any-state transition
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesItOrItIsReset) {
    Frames(1);
    animator->SetTrigger("Fall");  // nothing leaves Idle on a fall
    Frames(3);
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(animator->GetTrigger(Animator::StringToHash("Fall")));
    // Without the reset the waiting trigger would fire once Run is entered, and the animator would
    // have moved on to Fall by the time the state is checked.
    animator->ResetTrigger("Fall");
    animator->SetTrigger("Run");
    Frames(3);
    EXPECT_EQ(State(), "Run");
    animator->SetTrigger("Idle");  // an any-state trigger is used even from the state it leads to
    Frames(1);
    // Set while the animator is already in Idle. It is used up only because that transition may
    // lead to its own state; otherwise it would stay set and the last check would fail.
    animator->SetTrigger("Idle");
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FALSE(animator->GetTrigger(Animator::StringToHash("Idle")));
}

TEST_F(AnimatorTest, BehavioursHearEnterAndExitOfTheirStateForEachAnimator) {
    auto other = GameObject::Create("Rival");
    auto otherAnimator = other->AddComponent<Animator>();
    // Both animators run on the same controller object, and so report to the same probe.
    otherAnimator->SetController(controller);
    Frames(1);
    animator->SetTrigger("Run");
    otherAnimator->SetTrigger("Run");
    Frames(1);
    // Only Fish leaves Run, so the expected list has no exit for Rival. That shows that triggers
    // are kept per animator.
    animator->SetTrigger("Idle");
    Frames(1);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"enter Fish Run", "enter Rival Run", "exit Fish Run"}));
}

TEST_F(AnimatorTest, SpeedAndTimeScaleSetThePace) {
    Frames(1);
    animator->SetTrigger("Run");
    Frames(1);  // entered Run at time 0
    Frames(20);
    // The entry frame adds no time, so 20 frames of 20 ms make 0.4 s of a state 0.8 s long, which
    // is 0.5.
    EXPECT_NEAR(animator->normalizedTime(), 0.4f / 0.8f, 1e-4f);
    animator->SetSpeed(2.0f);
    Frames(10);
    // Ten frames at double speed add 0.4 s again, another half of the state.
    EXPECT_NEAR(animator->normalizedTime(), 1.0f, 1e-4f);
    animator->SetSpeed(0.0f);
    Frames(10);
    EXPECT_NEAR(animator->normalizedTime(), 1.0f, 1e-4f);
    // Speed goes back to 1 first, so that the time scale alone accounts for the standstill that
    // follows.
    animator->SetSpeed(1.0f);
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_NEAR(animator->normalizedTime(), 1.0f, 1e-4f);
    Time::SetTimeScale(1.0f);
    animator->SetEnabled(false);
    Frames(10);
    EXPECT_NEAR(animator->normalizedTime(), 1.0f, 1e-4f);
    animator->SetEnabled(true);
    Frames(8);
    // Eight frames add 0.16 s, or 0.2 of the state. The value counts on past 1 and is not wrapped,
    // and nothing was caught up from the stopped frames.
    EXPECT_NEAR(animator->normalizedTime(), 1.2f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownParameterIsReportedAndChangesNothing) {
    // Misspelt on purpose. The message gives an id instead of the name, so the checks match only
    // the part before it.
    animator->SetInteger("MovementTyp", 3);
    animator->SetTrigger("Jump");
    EXPECT_EQ(log.CountContaining("Animator on 'Fish': SetInteger of a parameter with id"), 1);
    EXPECT_EQ(log.CountContaining("Animator on 'Fish': SetTrigger of a parameter with id"), 1);
    Frames(2);
    EXPECT_EQ(State(), "Idle");
}

TEST(AnimatorControllerTest, FaultyDefinitionsAreRejectedWithTheirPlaceNamed) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing and get the
        // controller to spoil as their argument.
        void (*build)(AnimatorController&);
        const char* message;
    };
    const Case cases[] = {
        {"unknown parameter", [](AnimatorController& c) { c.AddTransition("A", "B").If("Go"); },
         "Animator controller 'Test': transition 'A' -> 'B' uses unknown parameter 'Go'"},
        {"integer as trigger", [](AnimatorController& c) { c.AddAnyStateTransition("B").If("Kind"); },
         "Animator controller 'Test': transition 'Any State' -> 'B' uses integer parameter 'Kind' as a "
         "trigger"},
        {"trigger compared", [](AnimatorController& c) { c.AddTransition("B", "A").Equals("Jump", 1); },
         "Animator controller 'Test': transition 'B' -> 'A' compares trigger 'Jump' as an integer"},
        {"nothing to wait for", [](AnimatorController& c) { c.AddTransition("A", "B"); },
         "Animator controller 'Test': transition 'A' -> 'B' has no condition and no exit time"},
    };
    // Each case starts from a new controller with one integer, one trigger and two states, so the
    // single transition it adds is the only possible fault.
    for (const auto& k : cases) {
        auto c = std::make_shared<AnimatorController>("Test");
        c->AddInteger("Kind");
        c->AddTrigger("Jump");
        c->AddState("A");
        c->AddState("B");
        k.build(*c);
        try {
            // Adding the transition does not fail in these cases; the faults surface when the
            // finished controller is validated.
            c->Validate();
            // Reached only when Validate did not throw, so a fault that goes unnoticed fails the
            // test by name.
            ADD_FAILURE() << k.what;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), k.message) << k.what;
        }
    }
    AnimatorController c("Test");
    c.AddState("A");
    // A missing target state is different: it is refused as soon as the transition is added,
    // without a call to Validate.
    EXPECT_THROW(c.AddTransition("A", "Missing"), std::invalid_argument);
}
