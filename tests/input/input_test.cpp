/*
 * Checks what the input layer publishes on the process-wide event hub for strokes, taps and drags.
 * One recorder is bound to the hub's channels, and the tests compare what it collected with the
 * expected events. Some tests move the harness's pointer over a built scene, while others call the
 * component's handlers or the swipe classifier directly. The direct calls are how the begin and
 * end of a drag are covered, since the surface does not pass those on to the component.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "input/input_controller.h"
#include "input/input_swipe_controller.h"
#include "kit/events/event_manager.h"
#include "platform/core/objects.h"
#include "platform/harness/harness.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_objects.h"

using namespace engine;
using Kelvo::Events::EventManager;

namespace {

// Everything the input layer publishes. The hub never drops handlers, so one recorder is
// registered for the whole test program and cleared before each test.
struct HubRecorder {
    std::vector<Vec3> drags;
    std::vector<Vec2> dragStarts, dragEnds;
    std::vector<InputSwipeDirection> swipes;
    int fingerDowns = 0, fingerUps = 0;

    void OnDrag(Vec3 movement) { drags.push_back(movement); }
    void OnDragStart(Vec2 position) { dragStarts.push_back(position); }
    void OnDragEnd(Vec2 position) { dragEnds.push_back(position); }
    void OnSwipe(InputSwipeDirection direction) { swipes.push_back(direction); }
    void OnFingerDown() { ++fingerDowns; }
    void OnFingerUp() { ++fingerUps; }

    // The static is built on the first call, which binds all six channels; later calls return the
    // same object and bind nothing more.
    static HubRecorder& Get() {
        static std::shared_ptr<HubRecorder> recorder = [] {
            auto r = std::make_shared<HubRecorder>();
            using Kelvo::Events::Bind;
            EventManager::OnInputDrag() += Bind(r, &HubRecorder::OnDrag);
            EventManager::OnDragStart() += Bind(r, &HubRecorder::OnDragStart);
            EventManager::OnDragEnd() += Bind(r, &HubRecorder::OnDragEnd);
            EventManager::OnInputSwipe() += Bind(r, &HubRecorder::OnSwipe);
            EventManager::OnFingerDown() += Bind(r, &HubRecorder::OnFingerDown);
            EventManager::OnFingerUp() += Bind(r, &HubRecorder::OnFingerUp);
            return r;
        }();
        return *recorder;
    }
    // Assigns an empty recorder into the existing object instead of making a new one, because the
    // hub's handlers are bound to that object and a replacement would hear nothing.
    static HubRecorder& Fresh() { return Get() = HubRecorder{}; }
};

// A level's full-screen input surface carrying the input component.
Ref<InputController> BuildSurface(float swipeThreshold = 1.0f) {
    auto config = std::make_shared<GameConfig>();
    config->InputSwipeThreshold = swipeThreshold;
    ConstructionScope scope;
    auto canvas = CreateCanvas();
    auto surface = CreateUiObject("InputSurface", canvas->transform());
    // Anchors at opposite corners with no extra size stretch the surface over its whole parent.
    surface->anchorMin = {0, 0};
    surface->anchorMax = {1, 1};
    surface->sizeDelta = {0, 0};
    surface->gameObject().AddComponent<Image>()->color = Rgba(0, 0, 0, 0);
    auto input = surface->gameObject().AddComponent<InputController>();
    input->_configs = config;
    return input;
}

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override { hub = &HubRecorder::Fresh(); }

    Harness h;
    HubRecorder* hub = nullptr;
};

// `travel` is the offset from the start of the stroke to its end, not an end position.
struct SwipeCase {
    Vec2 travel;
    InputSwipeDirection expected;
};

class SwipeTest : public InputTest, public ::testing::WithParamInterface<SwipeCase> {};

}  // namespace

TEST_P(SwipeTest, ClassifiesAStrokeByItsStrictlyLongerAxisBeyondTheThreshold) {
    // Every end point reached from here is exact in float, so the boundary case really equals the
    // threshold: 701 - 700 = 1.
    const Vec2 start{300, 700};
    InputSwipeController swipe(1.0f);
    swipe.SwipeBegin(start);
    swipe.SwipeEnd(start + GetParam().travel);
    // A stroke publishes exactly one swipe, even when it is None. For {-3, 2} that is Left,
    // because 3 is longer than 2 and above 1.
    EXPECT_EQ(hub->swipes, std::vector<InputSwipeDirection>{GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(ThresholdOne, SwipeTest,
                         ::testing::Values(SwipeCase{{0, 1},
                                                     InputSwipeDirection::None},  // equal to the threshold
                                           SwipeCase{{0, 1.5f}, InputSwipeDirection::Up},
                                           SwipeCase{{-3, 2}, InputSwipeDirection::Left},
                                           SwipeCase{{3, 3}, InputSwipeDirection::None},  // no dominant axis
                                           SwipeCase{{0.5f, -2}, InputSwipeDirection::Down},
                                           SwipeCase{{2, -0.5f}, InputSwipeDirection::Right},
                                           SwipeCase{{0, 0}, InputSwipeDirection::None}));

TEST_F(InputTest, ResetForgetsBothPointsOfTheStroke) {
    InputSwipeController swipe(1.0f);
    // Had this start survived the reset, the stroke would run from (0, 50) to (0, 0) and publish
    // Down.
    swipe.SwipeBegin({0, 50});
    swipe.Reset();
    swipe.SwipeEnd({0, 0});  // from (0, 0) to (0, 0)
    EXPECT_EQ(hub->swipes, std::vector<InputSwipeDirection>{InputSwipeDirection::None});
}

TEST_F(InputTest, ATapPublishesFingerDownAndUpOnly) {
    h.BuildScene([] { BuildSurface(); });
    h.Tap({540, 900});
    EXPECT_EQ(hub->fingerDowns, 1);
    EXPECT_EQ(hub->fingerUps, 1);
    EXPECT_TRUE(hub->drags.empty());
}

TEST_F(InputTest, EachDragPublishesItsMovementSinceThePreviousDrag) {
    h.BuildScene([] { BuildSurface(); });
    h.Press({500, 900});
    h.MoveTo({530, 910});  // past the drag threshold: the first drag carries the whole movement
    // Movements are differences between successive positions: 520 - 530 = -10 and 910 - 910 = 0,
    // then 570 - 520 = 50 and 880 - 910 = -30.
    h.MoveTo({520, 910});
    h.MoveTo({570, 880});
    h.Release();
    EXPECT_EQ(hub->drags, (std::vector<Vec3>{{30, 10, 0}, {-10, 0, 0}, {50, -30, 0}}));
    EXPECT_EQ(hub->fingerDowns, 1);
    EXPECT_EQ(hub->fingerUps, 1);
    // The surface's begin- and end-drag notifications are not wired to the component.
    EXPECT_TRUE(hub->dragStarts.empty());
    EXPECT_TRUE(hub->dragEnds.empty());
    EXPECT_TRUE(hub->swipes.empty());
}

TEST_F(InputTest, AStillDragIsPublishedToo) {
    Ref<InputController> input;
    h.BuildScene([&] { input = BuildSurface(); });
    PointerEventData still;
    // Only the position is filled in; the zero vector recorded below shows that the movement is
    // published, not the position.
    still.position = {200, 200};
    input->OnDrag(still);
    EXPECT_EQ(hub->drags, (std::vector<Vec3>{{0, 0, 0}}));
}

TEST_F(InputTest, BeginAndEndDragPublishPositionsAndASwipeAgainstTheConfiguredThreshold) {
    Ref<InputController> input;
    h.BuildScene([&] { input = BuildSurface(50.0f); });
    PointerEventData e;
    e.position = {100, 100};
    input->OnBeginDrag(e);
    e.position = {140, 110};  // 40 px: short of the threshold
    input->OnEndDrag(e);
    e.position = {100, 100};
    input->OnBeginDrag(e);
    // The travel is (0, -70): 70 exceeds the threshold of 50 and y decreases, so the swipe is
    // Down.
    e.position = {100, 30};
    input->OnEndDrag(e);
    EXPECT_EQ(hub->dragStarts, (std::vector<Vec2>{{100, 100}, {100, 100}}));
    EXPECT_EQ(hub->dragEnds, (std::vector<Vec2>{{140, 110}, {100, 30}}));
    EXPECT_EQ(hub->swipes,
              (std::vector<InputSwipeDirection>{InputSwipeDirection::None, InputSwipeDirection::Down}));
}

TEST_F(InputTest, ASecondInputComponentRemovesItselfAndDragsArePublishedOnce) {
    Ref<InputController> first, second;
    h.BuildScene([&] {
        first = BuildSurface();
        // A second component on the same surface: it still hears the first frame's pointer.
        second = first->gameObject().AddComponent<InputController>();
        second->_configs = first->_configs;
    });
    EXPECT_TRUE(InputController::Instance.Is(first));
    h.Press({500, 900});
    h.MoveTo({540, 900});
    // Two moves after the press make two drags; a higher count would mean that both components
    // publish.
    h.MoveTo({560, 900});
    EXPECT_EQ(hub->fingerDowns, 1);
    EXPECT_EQ(hub->drags.size(), 2u);
    EXPECT_FALSE(second);
    EXPECT_TRUE(first->gameObject().IsAlive());  // the component went, not its object
    EXPECT_TRUE(InputController::Instance.Is(first));
}

TEST_F(InputTest, ANewSceneBringsANewInstance) {
    h.RegisterScene(1, "Level", [] { BuildSurface(); });
    h.LoadScene(1);
    // A copy, since `Instance` itself changes with the reload; the copy turning false shows that
    // the old component was destroyed.
    auto first = InputController::Instance;
    // This load takes effect during the step that follows, so the checks must come after it.
    SceneManager::LoadScene(1);
    h.Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(InputController::Instance);
}

TEST_F(InputTest, DragsArePublishedAfterInputIsDeactivated) {
    h.BuildScene([] { BuildSurface(); });
    EventManager::DoFireDeactivateInputEvent();  // as the player racer does when its run ends
    // The component keeps publishing after the deactivate event, so a receiver that must ignore
    // drags from then on has to do so itself.
    h.Press({500, 900});
    h.MoveTo({540, 900});
    EXPECT_EQ(hub->drags.size(), 1u);
}
