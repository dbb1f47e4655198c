// The run's feedback as the window client draws it: the bar to the finish grows as the fish swims
// on, the score shows what was eaten with a "+8" rising over the fish, and a heart names the health
// bar. With REEF_SHOT_DIR set, the pictures are kept there.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "client/sdl_mouse_script.h"
#include "client/window_client.h"
#include "config/game_config.h"
#include "content/content_catalog.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/settings/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "scenes/level_scene.h"
#include "support/bridged_level.h"
#include "support/offscreen_fixture.h"
#include "support/png_shot.h"
#include "ui/score_counter.h"
#include "ui/score_popups.h"
#include "ui/ui_manager.h"

using namespace engine;

namespace {

constexpr int kShotW = 360, kShotH = 640;

Rect ScreenRectOf(const Ref<RectTransform>& rect) {
    Canvas::ForceUpdateCanvases();
    return rect->ScreenRect();
}

// One small fish on the bridged level's centre line, two platforms on.
scenes::LevelLayout Layout() {
    scenes::LevelLayout layout;
    layout.fish.push_back({FishKind::nemo, {2, 0.0f, 0.0f}});
    return layout;
}

class RunHudRender : public OffscreenTest {
  protected:
    RunHudRender() : OffscreenTest("reef_run_hud") {}
    void SetUp() override {
        OffscreenTest::SetUp();
        Settings::Open(":memory:");
    }

    PngShot Run(int frames, const std::string& name) {
        return bridged_level::Shoot(Layout(), kShotW, kShotH, frames, dir, name);
    }
};

// Pixels of the bar's gold fill along the middle of the bar.
int FillAlongTheBar(const PngShot& shot) {
    auto bar = FindGameObject("FinishProgress");
    if (!bar) return -1;
    const Rect r = ScreenRectOf(bar->GetComponent<RectTransform>());
    int fill = 0;
    for (float x = r.xMin(); x < r.xMax(); x += 1.0f) {
        const auto c = shot.At({x, r.center().y});
        fill += c[0] > 0.85f && c[1] > 0.65f && c[2] < 0.45f;
    }
    return fill;
}

TEST_F(RunHudRender, TheBarGrowsAsTheFishSwimsOnAndTheScoreShowsEachFishEaten) {
    // The frame the fish is eaten in, found by a headless run of the same script.
    int eatFrame = 0;
    bridged_level::Register(Layout());
    Screen::SetSize(kShotW, kShotH);
    SceneManager::LoadSceneNow(1);
    for (int frame = 1; frame < 1200 && !eatFrame; ++frame) {
        if (frame == 5) PointerInput::Down(PointerInput::kMousePointerId, bridged_level::PlayButtonCentre());
        if (frame == 6) PointerInput::Up(PointerInput::kMousePointerId, bridged_level::PlayButtonCentre());
        Engine::FrameSeconds(1.0f / 60.0f);
        if (UIManager::instance->levelScore > 0) eatFrame = frame;
    }
    ASSERT_GT(eatFrame, 40) << "the fish was not eaten";

    const PngShot early = Run(eatFrame - 30, "run_hud_early.png");
    ASSERT_TRUE(early.data);
    const int earlyFill = FillAlongTheBar(early);
    const PngShot later = Run(eatFrame + 10, "run_hud_eaten.png");
    ASSERT_TRUE(later.data);
    const int laterFill = FillAlongTheBar(later);
    EXPECT_GT(earlyFill, 0);
    EXPECT_GT(laterFill, earlyFill) << "the bar to the finish did not grow";

    // The score reads 8 in light letters.
    auto counter = FindObjectOfType<ScoreCounter>();
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->text->text, "8");
    const auto [light, all] =
        later.Count(ScreenRectOf(counter->text->rectTransform()),
                    [](std::array<float, 3> c) { return c[0] > 0.85f && c[1] > 0.85f && c[2] > 0.85f; });
    EXPECT_GT(light, all / 60) << light << " of " << all;
    EXPECT_LT(light, all / 2) << light << " of " << all;

    // "+8" in gold over the fish's part of the screen.
    Ref<Text> popup;
    for (const auto& label : FindObjectOfType<ScorePopups>()->labels)
        if (label->color.a > 0.5f) popup = label;
    ASSERT_TRUE(popup) << "no pop-up on show";
    EXPECT_EQ(popup->text, "+8");
    const Rect at = ScreenRectOf(popup->rectTransform());
    EXPECT_LT(at.center().y, kShotH * 0.75f);
    const auto [gold, area] =
        later.Count(at, [](std::array<float, 3> c) { return c[0] > 0.85f && c[1] > 0.65f && c[2] < 0.45f; });
    EXPECT_GT(gold, area / 40) << gold << " of " << area;

    // The heart beside the health bar is red.
    auto heart = FindGameObject("HealthIcon");
    ASSERT_TRUE(heart);
    const auto c = later.At(ScreenRectOf(heart->GetComponent<RectTransform>()).center());
    EXPECT_GT(c[0], 0.8f);
    EXPECT_LT(c[1], 0.5f);
}

}  // namespace
