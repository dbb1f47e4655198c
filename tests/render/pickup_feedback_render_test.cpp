// A pick-up as the window client draws it: its icon and name pop up over the fish, the HUD shows its
// icon with a timer that drains while it lasts, and a shield shows as a bubble round the fish. With
// REEF_SHOT_DIR set, the pictures are kept there.
#include <gtest/gtest.h>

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
#include "scenes/level_scene.h"
#include "support/bridged_level.h"
#include "support/offscreen_fixture.h"
#include "support/png_shot.h"
#include "ui/pickup_feedback.h"

using namespace engine;

namespace {

constexpr int kShotW = 360, kShotH = 640;

Rect ScreenRectOf(GameObject& object) {
    Canvas::ForceUpdateCanvases();
    return object.GetComponent<RectTransform>()->ScreenRect();
}

// A growing mushroom and then a shield on the bridged level's centre line.
scenes::LevelLayout Layout() {
    scenes::LevelLayout layout;
    layout.pickups.push_back({ModifierType::sizedUp, {2, 0.0f, -2.0f}});
    layout.pickups.push_back({ModifierType::sheild, {2, 0.0f, 0.5f}});
    return layout;
}

class PickupFeedbackRender : public OffscreenTest {
  protected:
    PickupFeedbackRender() : OffscreenTest("reef_pickup_feedback") {}
    void SetUp() override {
        OffscreenTest::SetUp();
        Settings::Open(":memory:");
    }

    PngShot Run(int frames, const std::string& name) {
        return bridged_level::Shoot(Layout(), kShotW, kShotH, frames, dir, name);
    }
};

bool Gold(std::array<float, 3> c) {
    return c[0] > 0.85f && c[1] > 0.65f && c[2] < 0.45f;
}

TEST_F(PickupFeedbackRender, TheIconAndNamePopOverTheFishAndTheTimerDrains) {
    // The frame the mushroom is taken in, found by a headless run of the same script.
    int takenFrame = 0;
    bridged_level::Register(Layout());
    Screen::SetSize(kShotW, kShotH);
    SceneManager::LoadSceneNow(1);
    for (int frame = 1; frame < 1200 && !takenFrame; ++frame) {
        if (frame == 5) PointerInput::Down(PointerInput::kMousePointerId, bridged_level::PlayButtonCentre());
        if (frame == 6) PointerInput::Up(PointerInput::kMousePointerId, bridged_level::PlayButtonCentre());
        Engine::FrameSeconds(1.0f / 60.0f);
        if (FindObjectOfType<PickupFeedback>(true)->SecondsLeft(ModifierType::sizedUp) > 0.0f)
            takenFrame = frame;
    }
    ASSERT_GT(takenFrame, 40) << "the mushroom was not taken";

    // Just after the shield, which follows the mushroom closely.
    const PngShot soon = Run(takenFrame + 30, "pickup_taken.png");
    ASSERT_TRUE(soon.data);
    auto feedback = FindObjectOfType<PickupFeedback>(true);
    ASSERT_TRUE(feedback);
    ASSERT_GT(feedback->SecondsLeft(ModifierType::sheild), 0.0f) << "the shield was not taken";
    ASSERT_TRUE(feedback->popping());
    EXPECT_EQ(feedback->popName->text, "SHIELD!");
    // The name in gold, the shield's blue badge above it.
    const auto [nameGold, nameArea] = soon.Count(ScreenRectOf(feedback->popName->gameObject()), Gold);
    EXPECT_GT(nameGold, nameArea / 40) << nameGold << " of " << nameArea;
    const Rect badge = ScreenRectOf(*feedback->popIcons[4]);
    const auto [blue, badgeArea] =
        soon.Count(badge, [](std::array<float, 3> c) { return c[2] > 0.5f && c[0] < 0.4f; });
    EXPECT_GT(blue, badgeArea / 4) << blue << " of " << badgeArea;
    EXPECT_TRUE(feedback->shield->activeSelf());

    // Both timers on the HUD, each with its icon: the mushroom's red, the shield's blue.
    auto& grow = feedback->slots[5];
    auto& shield = feedback->slots[4];
    ASSERT_TRUE(grow.root->activeInHierarchy());
    ASSERT_TRUE(shield.root->activeInHierarchy());
    const auto [red, iconArea] =
        soon.Count(ScreenRectOf(grow.root->transform().GetChild(0).gameObject()),
                   [](std::array<float, 3> c) { return c[0] > 0.6f && c[2] < 0.3f; });
    EXPECT_GT(red, iconArea / 5) << red << " of " << iconArea;
    const Rect growTimer = ScreenRectOf(grow.timer->gameObject());
    const auto [fillSoon, timerArea] = soon.Count(growTimer, Gold);

    // Later the mushroom's timer has drained further, and the shield's has gone with its bubble.
    const PngShot later = Run(takenFrame + 110, "pickup_later.png");
    ASSERT_TRUE(later.data);
    feedback = FindObjectOfType<PickupFeedback>(true);
    EXPECT_FALSE(feedback->slots[4].root->activeInHierarchy());
    EXPECT_FALSE(feedback->shield->activeSelf());
    EXPECT_FALSE(feedback->popping());
    ASSERT_TRUE(feedback->slots[5].root->activeInHierarchy());
    const auto [fillLater, area] = later.Count(ScreenRectOf(feedback->slots[5].timer->gameObject()), Gold);
    EXPECT_GT(fillSoon, timerArea / 5) << fillSoon << " of " << timerArea;
    EXPECT_LT(fillLater, fillSoon * 0.75f) << fillLater << " then " << fillSoon;
    EXPECT_GT(fillLater, 0);
}

}  // namespace
