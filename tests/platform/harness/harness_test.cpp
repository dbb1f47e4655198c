/*
 * Drives the engine through Harness, with stepped time and injected fingers and keys, and checks
 * what reaches the scene. PadScene supplies a full-screen pad that logs and sums its input and a
 * button that lies over part of it. Its Build runs inside BuildScene, so the pad and button
 * references can be used only after that call. These tests need no fixture, as each one makes its
 * own Harness.
 */
#include "platform/harness/harness.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/objects.h"
#include "platform/ui/button.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "platform/ui/ui_objects.h"

using namespace engine;

namespace {

// Sums the drag movements it receives and logs presses and the space key.
class Pad : public Component, public IPointerDownHandler, public IDragHandler {
  public:
    Vec2 dragged{};
    int drags = 0;
    void OnPointerDown(const PointerEventData& e) override {
        Log::Info("down at " + std::to_string(static_cast<int>(e.position.x)));
    }
    void OnDrag(const PointerEventData& e) override {
        dragged += e.delta;
        ++drags;
    }
    void Update() override {
        if (Input::GetKeyDown(Key::Space)) Log::Info("space in frame " + std::to_string(Time::frameCount()));
    }
};

// A full-screen pad with a button over its lower-left part.
struct PadScene {
    Ref<Pad> pad;
    Ref<Button> button;
    void Build();
};

void PadScene::Build() {
    auto canvas = CreateCanvas();
    auto area = CreateUiObject("pad", canvas->transform());
    area->anchorMin = {0, 0};
    area->anchorMax = {1, 1};
    area->sizeDelta = {0, 0};
    area->gameObject().AddComponent<Image>();
    pad = area->gameObject().AddComponent<Pad>();
    // Made after the pad's area and under the same canvas, so it is the later sibling and takes
    // the taps where the two overlap.
    button = CreateUiElement<Button>("button", canvas->transform());
    button->gameObject().AddComponent<Image>();
    auto rt = button->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};  // bottom-left corner, 100 x 100 around (200, 300)
    rt->SetAnchoredPosition({200, 300});
}

}  // namespace

TEST(Harness, StepsWholeFramesAtTheFrameTime) {
    Harness h;
    PadScene s;
    h.BuildScene([&] { s.Build(); }, 3);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 3);
    h.Step(10);
    // Ten frames of 20 ms. Building the scene has used up no time.
    EXPECT_EQ(Time::timeUs(), 200000);
    h.SetFrameTime(0.03f);
    // Three frames give 0.09 s and four give 0.12 s, so the clock ends at 200000 + 120000 us.
    h.RunSeconds(0.1f);  // four frames: three would fall short
    EXPECT_EQ(h.frameCount(), 14);
    EXPECT_EQ(Time::timeUs(), 320000);
}

TEST(Harness, InjectsFingerAndKeysAndCapturesTheLog) {
    Harness h;
    PadScene s;
    h.BuildScene([&] { s.Build(); });
    int clicks = 0;
    s.button->onClick.AddListener([&] { ++clicks; });
    h.TapOn(*s.button);
    EXPECT_EQ(clicks, 1);

    // Outside the button, which covers x 150 to 250 and y 250 to 350, so the pad gets this press.
    h.Press({500, 500});
    h.DragTo({560, 480}, 4);  // 15 px a step: the first step already passes the threshold
    h.Release();
    EXPECT_EQ(s.pad->drags, 4);
    // The four steps of (15, -5) add up to the full distance, so no movement is lost to the drag
    // threshold.
    EXPECT_EQ(s.pad->dragged, (Vec2{60, -20}));

    h.PressKey(Key::Space);
    // One line from the press and one from the key. The earlier tap on the button left none, so it
    // did not reach the pad underneath.
    EXPECT_EQ(h.log().Lines().size(), 2u);
    EXPECT_TRUE(h.log().Contains("down at 500"));
    // The key went down in the frame before the latest one, as PressKey runs a further frame after
    // it.
    EXPECT_TRUE(h.log().Contains("space in frame " + std::to_string(h.frameCount() - 1)));
    auto offCanvas = GameObject::Create("plain")->AddComponent<Pad>();
    // This pad has no canvas above it and so no place on the screen to tap.
    EXPECT_THROW(h.TapOn(*offCanvas), std::invalid_argument);
}

TEST(Harness, TapOnFindsTheElementAtAnyScreenSize) {
    Harness h;
    h.SetScreenSize(540, 960);
    PadScene s;
    h.BuildScene([&] { s.Build(); });
    int clicks = 0;
    s.button->onClick.AddListener([&] { ++clicks; });
    // On this screen the canvas is shown at half size, so the anchored position (200, 300) lies at
    // pixel (100, 150).
    EXPECT_EQ(s.button->GetComponent<RectTransform>()->ScreenCenter(), (Vec2{100, 150}));
    h.TapOn(*s.button);
    EXPECT_EQ(clicks, 1);
}
