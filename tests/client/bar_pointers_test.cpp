// Presses beside the game's area: moved inside by the least shift, which the gesture keeps, so the
// drag measures what the finger did; presses inside pass unchanged; fingers are kept apart.
#include <gtest/gtest.h>

#include "client/bar_pointers.h"

using engine::BarPointers;
using engine::Vec2;

namespace {
constexpr int kWidth = 432, kHeight = 768;  // a tablet's area between its bars
}

TEST(BarPointers, ADragFromTheBarsMovesAsFarAsTheFinger) {
    struct Case {
        const char* where;
        Vec2 down, move, expectDown, expectMove;
    } cases[] = {
        {"inside", {200, 300}, {260, 310}, {200, 300}, {260, 310}},
        {"left bar", {-60, 300}, {-10, 300}, {0, 300}, {50, 300}},
        {"right bar", {500, 100}, {440, 120}, {431, 100}, {371, 120}},
        {"left bar, dragged far into the area", {-78, 50}, {200, 50}, {0, 50}, {278, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        BarPointers bars;
        const Vec2 down = bars.Down(1, c.down, kWidth, kHeight);
        const Vec2 move = bars.Move(1, c.move);
        const Vec2 up = bars.Up(1, c.move);
        EXPECT_FLOAT_EQ(down.x, c.expectDown.x);
        EXPECT_FLOAT_EQ(down.y, c.expectDown.y);
        EXPECT_FLOAT_EQ(move.x, c.expectMove.x);
        EXPECT_FLOAT_EQ(move.y, c.expectMove.y);
        EXPECT_FLOAT_EQ(up.x, c.expectMove.x);
        // Lifted, the finger's shift is gone: the same id pressed inside passes unchanged.
        EXPECT_FLOAT_EQ(bars.Down(1, {100, 100}, kWidth, kHeight).x, 100.0f);
        EXPECT_FLOAT_EQ(bars.Move(1, {120, 100}).x, 120.0f);
    }
}

TEST(BarPointers, EachFingerKeepsItsOwnShift) {
    BarPointers bars;
    bars.Down(1, {-50, 400}, kWidth, kHeight);  // on the left bar
    bars.Down(2, {100, 400}, kWidth, kHeight);  // inside
    bars.Down(3, {480, 400}, kWidth, kHeight);  // on the right bar
    EXPECT_FLOAT_EQ(bars.Move(1, {-40, 400}).x, 10.0f);
    EXPECT_FLOAT_EQ(bars.Move(2, {110, 400}).x, 110.0f);
    EXPECT_FLOAT_EQ(bars.Move(3, {470, 400}).x, 421.0f);
    bars.Up(1, {-40, 400});
    EXPECT_FLOAT_EQ(bars.Move(3, {460, 400}).x, 411.0f);
    bars.Clear();  // the window lost focus: nothing stays held
    EXPECT_FLOAT_EQ(bars.Move(3, {460, 400}).x, 460.0f);
}
