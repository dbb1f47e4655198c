/*
 * Checks how a window is cut down to a portrait game area and how window pixels are turned into
 * coordinates inside that area.
 */
#include <gtest/gtest.h>

#include "client/game_viewport.h"

using namespace engine;

TEST(GameViewport, WideWindowsGetACentredPortraitArea) {
    struct Case {
        int w, h;
        Viewport expected;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},       // the reference shape fills the window
        {1920, 1080, {656, 0, 608, 1080}},  // landscape: bars at the sides
        {500, 1200, {0, 0, 500, 1200}},     // taller than the reference: whole window
    };
    for (const auto& c : cases) {
        Viewport v = GameViewport(c.w, c.h);
        EXPECT_EQ(v.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(v.height, c.expected.height) << c.w << "x" << c.h;
    }
}

TEST(GameViewport, WindowPixelsMapToScreenFromTheBottomLeft) {
    Viewport v = GameViewport(1920, 1080);
    // Window y counts down from the top, so 1060 lies 20 above the bottom edge; x loses the left
    // bar.
    Vec2 p = WindowToScreen({static_cast<float>(v.x) + 10.0f, 1080.0f - 20.0f}, v, 1080);
    EXPECT_FLOAT_EQ(p.x, 10.0f);
    EXPECT_FLOAT_EQ(p.y, 20.0f);
}
