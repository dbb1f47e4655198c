/*
 * Checks how pointer input becomes events on UI elements: which element is hit, who gets the
 * press, the drag and the click, and in what order. Tests build canvases from full-screen images
 * that append "name:event" lines to a shared list, drive a pointer with Down, Move and Up, and
 * compare the whole list, so a surplus event fails as surely as a lacking one. Button tests count
 * clicks instead, often with a recording element beneath or around the button to show what leaks
 * through.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui_test.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

// A canvas with one full-screen recording surface.
struct Surface {
    // The order of the members matters: the initializer of surface uses both canvas and the
    // address of lines, so these come first.
    Lines lines;
    Ref<Canvas> canvas = CreateCanvas();
    Ref<RectTransform> surface = FullImage("surface", canvas->transform(), &lines);
    Recorder& recorder() { return *surface->GetComponent<Recorder>(); }
};

}  // namespace

TEST_F(UiTest, DragsBeginOnlyPastTheThresholdAndCarryTheMovementSinceTheLastDrag) {
    Surface s;
    Down({100, 100});
    Move({105, 100});
    Move({110, 100});  // exactly at the threshold: still no drag
    EXPECT_EQ(s.lines, (Lines{"surface:down"}));
    Move({111, 101});
    Move({120, 95});
    Up({120, 95});
    // The element that took the press also takes the drag, so it still gets a click on release,
    // between up and end.
    EXPECT_EQ(s.lines, (Lines{"surface:down", "surface:begin", "surface:drag", "surface:drag", "surface:up",
                              "surface:click", "surface:end"}));
    // The first delta runs from the last position before the drag began, {110, 100}, not from the
    // press at {100, 100}; the second from {111, 101} to {120, 95}.
    EXPECT_EQ(s.recorder().dragDeltas, (std::vector<Vec2>{{1, 1}, {9, -6}}));
}

TEST_F(UiTest, MovesBetweenTwoFramesMergeIntoOneDrag) {
    Surface s;
    EventSystem::SetPixelDragThreshold(0);
    Down({0, 0});
    // Both moves are queued before a single frame runs. With a threshold of 0 the first movement
    // already drags, and the one delta spans the whole way from the press.
    PointerInput::Move(0, {3, 0});
    PointerInput::Move(0, {7, 2});
    Frames(1);
    EXPECT_EQ(s.recorder().dragDeltas, (std::vector<Vec2>{{7, 2}}));
}

TEST_F(UiTest, ATapIsPressReleaseAndClickWithoutDrag) {
    Surface s;
    Down({500, 500});
    Move({506, 508});  // 10 px away: within the threshold
    Up({506, 508});
    // The distance is measured in a straight line: 6 across and 8 up make sqrt(36 + 64) = 10, not
    // 14.
    EXPECT_EQ(s.lines, (Lines{"surface:down", "surface:up", "surface:click"}));
}

TEST_F(UiTest, ButtonClicksOnReleaseOverItselfWhenInteractable) {
    struct Case {
        const char* what;
        bool interactable;
        Vec2 releaseAt;
        int clicks;
    };
    const Case cases[] = {
        {"released over it", true, {540, 960}, 1},
        {"released elsewhere", true, {10, 10}, 0},
        {"not interactable", false, {540, 960}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one test, so each starts from a clean engine; a canvas left from the
        // case before would take part in the hits.
        Engine::Reset();
        Lines lines;
        auto canvas = CreateCanvas();
        FullImage("under", canvas->transform(), &lines);
        auto button = CreateUiElement<Button>("button", canvas->transform());
        button->gameObject().AddComponent<Image>();
        button->interactable = c.interactable;
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });

        Down({540, 960});
        // A button that is not interactable never shows as pressed, though it still covers what is
        // below it.
        EXPECT_EQ(button->isPressed(), c.interactable);
        Up(c.releaseAt);
        EXPECT_EQ(clicks, c.clicks);
        // The button is on top either way: nothing reaches what lies under it.
        EXPECT_TRUE(lines.empty());
    }
}

TEST_F(UiTest, PressOnAChildGraphicReachesTheButtonAbove) {
    auto canvas = CreateCanvas();
    auto button = CreateUiElement<Button>("button", canvas->transform());
    auto label = CreateUiElement<Text>("label", button->transform());
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Down({540, 960});
    Up({540, 960});
    EXPECT_EQ(clicks, 1);
    // The hit is the label, not the button, so the press has to climb from the label to the
    // nearest parent that handles it.
    EXPECT_EQ(EventSystem::RaycastTopmost({540, 960}), &label->gameObject());
}

TEST_F(UiTest, TopmostElementWins) {
    Lines lines;
    auto above = CreateCanvas("above");
    auto below = CreateCanvas("below");  // enabled later, but a lower sorting order
    above->sortingOrder = 2;
    below->sortingOrder = 1;
    FullImage("other", below->transform(), &lines);
    FullImage("back", above->transform(), &lines);
    FullImage("front", above->transform(), &lines);  // later sibling: drawn over "back"
    Down({1, 1});
    // Sorting order decides between canvases before sibling order decides within one, and only a
    // single element gets the press.
    EXPECT_EQ(lines, (Lines{"front:down"}));
}

TEST_F(UiTest, HiddenOrNonTargetElementsBlockNothing) {
    Lines lines;
    auto canvas = CreateCanvas();
    FullImage("under", canvas->transform(), &lines);
    auto panel = FullImage("panel", canvas->transform(), &lines);
    FullImage("panelChild", panel->transform(), &lines);
    panel->gameObject().SetActive(false);
    FullImage("disabled", canvas->transform(), &lines)->GetComponent<Image>()->SetEnabled(false);
    FullImage("noTarget", canvas->transform(), &lines)->GetComponent<Image>()->raycastTarget = false;

    Down({300, 300});
    EXPECT_EQ(lines, (Lines{"under:down"}));
    panel->gameObject().SetActive(true);
    Up({300, 300});
    Down({300, 300});
    // The release goes to the element that was pressed, even though the panel now covers it. As
    // the pointer is then over another element, "under" gets no click. The disabled and noTarget
    // images are later siblings and still let the second press through to panelChild.
    EXPECT_EQ(lines, (Lines{"under:down", "under:up", "panelChild:down"}));
}

TEST_F(UiTest, ADragTakenByAnotherElementEndsThePressWithoutAClick) {
    Lines lines;
    auto canvas = CreateCanvas();
    auto surface = FullImage("surface", canvas->transform(), &lines);  // handles drags
    auto button = CreateUiElement<Button>("button", surface->transform());
    button->gameObject().AddComponent<Image>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Down({540, 960});
    EXPECT_TRUE(button->isPressed());
    Move({540, 990});
    Up({540, 960});
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clicks, 0);
    // The surface gets no down, as the button took the press. One move gives begin and the first
    // drag; the second drag comes from the release, which jumps back 30 px. Being released over
    // the button again does not bring the click back.
    EXPECT_EQ(lines, (Lines{"surface:begin", "surface:drag", "surface:drag", "surface:end"}));
}

namespace {
// Fails on every press. It sits on the same object as the recorder, so both handle the same event.
struct Thrower : Component, IPointerDownHandler {
    void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("boom"); }
};
}  // namespace

TEST_F(UiTest, AnErrorInOneHandlerIsLoggedAndTheOthersStillRun) {
    Surface s;
    s.surface->gameObject().AddComponent<Thrower>();
    Down({5, 5});
    Up({5, 5});
    EXPECT_TRUE(log.Contains("Thrower.OnPointerDown: boom"));
    EXPECT_EQ(s.lines, (Lines{"surface:down", "surface:up", "surface:click"}));
}

TEST_F(UiTest, PointersAreTrackedApart) {
    Surface s;
    Down({10, 10}, 0);
    Down({500, 500}, 1);
    Move({540, 500}, 1);
    Up({10, 10}, 0);
    Up({540, 500}, 1);
    // Pointer 1 moves 40 px and drags, while pointer 0 stays still: its release gives up and click
    // but no end, and leaves the drag of pointer 1 running.
    EXPECT_EQ(s.lines, (Lines{"surface:down", "surface:down", "surface:begin", "surface:drag", "surface:up",
                              "surface:click", "surface:up", "surface:click", "surface:end"}));
}
