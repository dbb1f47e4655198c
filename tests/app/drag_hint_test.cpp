// The first level's "HOLD AND DRAG" hint: hidden on the title, shown once the run starts, still there
// after a tap, gone for good at the first drag; other levels have none.
#include <gtest/gtest.h>

#include "game_run.h"
#include "platform/core/objects.h"
#include "scenes/drag_hint.h"

namespace {

using game_test::GameRun;

bool HintShown() {
    auto hint = engine::FindObjectOfType<scenes::DragHint>();
    return hint && hint->hint && hint->hint->activeInHierarchy();
}

TEST_F(GameRun, FirstLevelShowsTheDragHintUntilTheFirstDrag) {
    harness.LoadScene(1);
    harness.Step(5);
    ASSERT_TRUE(engine::FindObjectOfType<scenes::DragHint>());
    EXPECT_FALSE(HintShown()) << "on the title";
    TapPlay();
    harness.Step(2);
    EXPECT_TRUE(HintShown()) << "in the run, before any drag";

    const engine::Vec2 thumb{540.0f, 500.0f};
    harness.Tap(thumb);
    harness.Step(2);
    EXPECT_TRUE(HintShown()) << "a tap is no drag";

    harness.Press(thumb);
    harness.DragTo({640.0f, 500.0f}, 3);
    harness.Release();
    EXPECT_FALSE(HintShown()) << "after the first drag";
    harness.Step(20);
    EXPECT_FALSE(HintShown()) << "it stays hidden";
}

TEST_F(GameRun, LaterLevelsHaveNoDragHint) {
    harness.LoadScene(2);
    harness.Step(5);
    TapPlay();
    harness.Step(2);
    EXPECT_FALSE(engine::FindObjectOfType<scenes::DragHint>());
}

}  // namespace
