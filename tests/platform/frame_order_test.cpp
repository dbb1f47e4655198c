/*
 * Pins the order of the steps within one engine frame. One object is set up for each step, and
 * each reports through Note into a list that the fixture owns and gLines points to. Everything is
 * armed before the frame: the finger is down, the animator trigger is set, the tween is running
 * and the bodies overlap. A single frame then has to produce the whole list in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/state_machine_behaviour.h"
#include "platform/core/objects.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_objects.h"
#include "support/engine_fixture.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

Lines* gLines = nullptr;

// Dereferences gLines without a check, so the fixture must have set it before a callback can
// report.
void Note(const std::string& what) {
    // Each step once: the first frame is the one pinned.
    for (const auto& l : *gLines)
        if (l == what) return;
    gLines->push_back(what);
}

// Takes part in every step of the frame that a component can see.
class Probe : public Component {
  public:
    Probe() {
        ExposeMethod("Invoked", [] { Note("invoke"); });
    }
    Ref<GameObject> doomed;

    // The routine's first part runs at once and reports nothing, so its note comes from the resume
    // within the frame. Invoke finds its target by name, which the constructor has already
    // exposed.
    void Awake() override {
        Invoke("Invoked", 0.0f);
        StartCoroutine(Waits());
    }
    void Start() override { Note("start"); }
    void FixedUpdate() override { Note("fixed update"); }
    void OnTriggerEnter(Collider&) override { Note("contact"); }
    void Update() override {
        Note("update");
        // Destroying and loading are only requested here. Their notes come after the late update,
        // which shows that both wait for the end of the frame.
        Destroy(doomed);
        SceneManager::LoadScene(1);
    }
    void LateUpdate() override { Note("late update"); }

  private:
    Routine Waits() {
        co_await WaitForNextFrame{};
        Note("routine");
    }
};

class Finger : public Component, public IPointerDownHandler {
  public:
    void OnPointerDown(const PointerEventData&) override { Note("input"); }
};

class Doomed : public Component {
  public:
    void OnDestroy() override { Note("destroy"); }
};

struct AnimatorStep : StateMachineBehaviour {
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { Note("animator"); }
};

class FrameOrderTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        EventSystem::Reset();
        Input::Reset();
        Screen::SetSize(1080, 1920);
        gLines = &lines;
    }
    void TearDown() override {
        EngineTest::TearDown();
        EventSystem::Reset();
        Input::Reset();
        // Cleared last, so that a callback running while the engine is torn down can still reach
        // the list.
        gLines = nullptr;
    }
    Lines lines;
};

}  // namespace

TEST_F(FrameOrderTest, OneFrameRunsEveryStepInTheEnginesOrder) {
    SceneManager::RegisterScene(1, "Next", [] { Note("scene load"); });

    // A full-screen surface that hears the finger.
    auto canvas = CreateCanvas();
    auto surface = CreateUiObject("surface", canvas->transform());
    // Anchors at opposite corners with no extra size stretch the surface over the whole canvas, so
    // the finger at (540, 960), the middle of the 1080 x 1920 screen, lands on it.
    surface->anchorMin = {0, 0};
    surface->anchorMax = {1, 1};
    surface->sizeDelta = {0, 0};
    surface->gameObject().AddComponent<Image>();
    surface->gameObject().AddComponent<Finger>();
    // The probe's body sits inside a trigger: the first physics step reports the contact.
    auto body = GameObject::Create("Body");
    body->AddComponent<SphereCollider>(0.5f);
    body->AddComponent<Rigidbody>()->SetUseGravity(false);
    auto probe = body->AddComponent<Probe>();
    // Both objects stay at the origin, so the 0.5 sphere lies wholly inside the 1.0 trigger; with
    // gravity off the body does not fall out of it.
    GameObject::Create("Trigger")->AddComponent<SphereCollider>(1.0f)->SetIsTrigger(true);
    probe->doomed = GameObject::Create("Doomed");
    probe->doomed->AddComponent<Doomed>();

    auto controller = std::make_shared<AnimatorController>("Steps");
    controller->AddTrigger("Go");
    controller->AddState("Idle");
    controller->AddState("Going");
    controller->AddTransition("Idle", "Going").If("Go");
    controller->AddBehaviour<AnimatorStep>("Going");
    auto animator = GameObject::Create("Animated")->AddComponent<Animator>();
    animator->SetController(controller);
    // Set before the frame, so the change from Idle to Going, and with it OnStateEnter, happens in
    // the frame being watched.
    animator->SetTrigger("Go");

    float value = 0.0f;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).OnUpdate([] {
        Note("tween");
    });

    // The canvases' layout is the render step of the engine layer; its slot is watched around it.
    Engine::SetHook(EngineHook::Canvases, [] {
        Note("render");
        // The hook has to do the layout itself, since it fills the slot where that work is done.
        Canvas::ForceUpdateCanvases();
    });
    PointerInput::Down(0, {540, 960});
    Engine::FrameSeconds(0.02f);  // exactly one fixed step
    // Puts back a hook that does the layout without reporting, so the one that notes does not stay
    // in the slot after this test.
    Engine::SetHook(EngineHook::Canvases, [] { Canvas::ForceUpdateCanvases(); });

    EXPECT_EQ(lines, (Lines{"input", "start", "fixed update", "contact", "update", "invoke", "routine",
                            "animator", "tween", "late update", "destroy", "scene load", "render"}));
}
