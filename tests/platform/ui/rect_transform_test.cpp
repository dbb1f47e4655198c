/*
 * Checks how a rectangle's screen position and size follow from its anchors, pivot, size delta,
 * local transform and parent. Each test builds a small hierarchy on a canvas, changes one input
 * and reads the result straight away, with no frame run in between; only the destroyed component
 * needs one. Screen rectangles have their origin at the bottom left, with y pointing up.
 */
#include <gtest/gtest.h>

#include "platform/math/quat.h"
#include "ui_test.h"

using namespace engine;

namespace {
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}
}  // namespace

TEST_F(UiTest, AnchoredElementsFollowTheScreen) {
    auto canvas = CreateCanvas();
    // 200 x 100, its top-right corner 20 left of and 30 below the canvas's top-right corner.
    auto corner = CreateUiObject("corner", canvas->transform());
    corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
    corner->sizeDelta = {200, 100};
    corner->SetAnchoredPosition({-20, -30});
    // Across the bottom half, 40 in from each side, inside a centred 600 x 400 panel.
    auto panel = CreateUiObject("panel", canvas->transform());
    panel->sizeDelta = {600, 400};
    auto band = CreateUiObject("band", panel->transform());
    band->anchorMin = {0, 0};
    band->anchorMax = {1, 0.5f};
    // Added to the span between the anchors: 600 - 80 = 520 wide, and half of 400 plus 0 = 200
    // high.
    band->sizeDelta = {-80, 0};

    struct Case {
        int w, h;
        Rect corner, band;
    };
    // First case: the corner's right edge is 1080 - 20 = 1060, so x = 1060 - 200 = 860; its top is
    // 1920 - 30 = 1890, so y = 1790. The panel starts at x = 540 - 300 = 240, and the band 40
    // further in, at 280.
    const Case cases[] = {
        {1080, 1920, {860, 1790, 200, 100}, {280, 760, 520, 200}},
        {540, 960, {430, 895, 100, 50}, {140, 380, 260, 100}},       // half size: scale 0.5
        {1440, 1920, {1220, 1790, 200, 100}, {460, 760, 520, 200}},  // wider: the height fits, scale 1
    };
    for (const Case& c : cases) {
        // ExpectRect reports failures at its own lines, so the trace tells which screen size
        // failed.
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        Screen::SetSize(c.w, c.h);
        ExpectRect(corner->ScreenRect(), c.corner);
        ExpectRect(band->ScreenRect(), c.band);
        // The offset stays in canvas units: at half size it covers 10 x 15 pixels but still reads
        // -20, -30.
        EXPECT_EQ(corner->anchoredPosition(), (Vec2{-20, -30}));
    }
}

TEST_F(UiTest, TransformChangesMoveTheRectangle) {
    auto canvas = CreateCanvas();
    auto panel = CreateUiObject("panel", canvas->transform());
    panel->anchorMin = panel->anchorMax = {0, 0};
    panel->SetAnchoredPosition({100, 100});
    auto item = CreateUiObject("item", panel->transform());
    item->sizeDelta = {10, 10};

    // A tween writes local positions: the anchored position follows.
    item->transform().SetLocalPosition({30, -5, 0});
    EXPECT_EQ(item->anchoredPosition(), (Vec2{30, -5}));
    // The item's centre is at 100 + 30 = 130 and 100 - 5 = 95; half of its size of 10 comes off
    // each.
    ExpectRect(item->ScreenRect(), {125, 90, 10, 10});

    // Re-parented keeping its place on screen, scaled like a pop-out.
    item->transform().SetParent(&canvas->transform(), true);
    ExpectRect(item->ScreenRect(), {125, 90, 10, 10});
    item->transform().SetLocalScale({2, 3, 1});
    // Scaling grows it about its pivot, the centre (130, 95): 130 - 20 / 2 = 120 and 95 - 30 / 2 =
    // 80.
    ExpectRect(item->ScreenRect(), {120, 80, 20, 30});
    EXPECT_TRUE(item->ContainsScreenPoint({121, 81}));
    EXPECT_FALSE(item->ContainsScreenPoint({119, 81}));
}

TEST_F(UiTest, AStretchedElementSizesByWhicheverParentRectangleItHasNow) {
    auto canvas = CreateCanvas();
    auto wide = CreateUiObject("wide", canvas->transform());
    wide->sizeDelta = {600, 400};
    auto narrow = CreateUiObject("narrow", canvas->transform());
    narrow->sizeDelta = {200, 100};
    auto fill = CreateUiObject("fill", wide->transform());
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    fill->sizeDelta = {0, 0};
    EXPECT_EQ(fill->rect().size(), (Vec2{600, 400}));

    // With false the local values are kept, so the zero size delta now fills the new parent.
    fill->transform().SetParent(&narrow->transform(), false);
    EXPECT_EQ(fill->rect().size(), (Vec2{200, 100}));
    narrow->sizeDelta = {300, 50};
    EXPECT_EQ(fill->rect().size(), (Vec2{300, 50}));

    // Under a parent without a rectangle it stretches over nothing; one added later counts at once.
    auto plain = GameObject::Create("plain", &canvas->transform());
    fill->transform().SetParent(&plain->transform(), false);
    EXPECT_EQ(fill->rect().size(), (Vec2{0, 0}));
    plain->AddComponent<RectTransform>()->sizeDelta = {80, 60};
    EXPECT_EQ(fill->rect().size(), (Vec2{80, 60}));
    Destroy(*plain->GetComponent<RectTransform>());
    // Destruction takes effect at the end of a frame, so one must pass before the rectangle is
    // gone.
    Engine::FrameSeconds(0.02f);
    EXPECT_EQ(fill->rect().size(), (Vec2{0, 0}));
}
