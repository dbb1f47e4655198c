// How soon steering shows, as a player sees it in a window: a mouse drag to the right starts, and the
// frames are counted until the fish's picture on the screen has moved. With REEF_SHOT_DIR set, the
// frame where it moved is kept there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/screenshot.h"
#include "client/sdl_mouse_script.h"
#include "client/window_client.h"
#include "config/game_config.h"
#include "content/content_catalog.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/settings/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scenes/level_scene.h"
#include "support/bridged_level.h"
#include "support/offscreen_fixture.h"
#include "support/png_shot.h"

using namespace engine;

namespace {

constexpr int kShotW = 360, kShotH = 640;
constexpr int kDragFrame = 90;  // the pointer goes down here and moves from the next frame on
constexpr int kStepPixels = 3;  // a slow, steady drag: pixels a frame (180 a second)
constexpr int kLastFrame = kDragFrame + 30;

// The middle of the player's orange fish across the screen, in pixels (-1 when none is seen).
float FishCentre(const PngShot& shot) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < shot.h / 2; ++y)
        for (int x = 0; x < shot.w; ++x) {
            const auto c = shot.At({static_cast<float>(x), static_cast<float>(y)});
            if (c[0] > 0.8f && c[1] > 0.3f && c[1] < 0.62f && c[2] < 0.2f) {
                sum += x;
                ++count;
            }
        }
    return count > 20 ? static_cast<float>(sum / count) : -1.0f;
}

class SteeringResponseRender : public OffscreenTest {
  protected:
    SteeringResponseRender() : OffscreenTest("reef_steering") {}
    void SetUp() override {
        OffscreenTest::SetUp();
        Settings::Open(":memory:");
    }
};

TEST_F(SteeringResponseRender, TheFishMovesOnTheScreenWithinATenthOfASecondOfADrag) {
    bridged_level::Register({});  // nothing on the track
    SceneManager::LoadSceneNow(1);
    WindowOptions o;
    o.width = kShotW;
    o.height = kShotH;
    o.frames = kLastFrame;
    o.screenshotPath = (dir / "steering_last.png").string();
    o.beforeFrame = [](int frame) {
        bridged_level::TapPlayWithTheMouse(frame, kShotH);
        const int x = kShotW / 2 + kStepPixels * std::max(0, frame - kDragFrame);
        if (frame == kDragFrame) PushMouseEvent(PointerEventKind::Down, x, kShotH * 3 / 4);
        if (frame > kDragFrame) PushMouseEvent(PointerEventKind::Move, x, kShotH * 3 / 4);
    };
    std::vector<std::string> shots(kLastFrame + 1);
    o.onDrawn = [&](int frame) {
        if (frame < kDragFrame - 4) return;
        shots[frame] = (dir / ("steer_" + std::to_string(frame) + ".png")).string();
        std::string error;
        ASSERT_TRUE(SaveScreenshot(shots[frame], 0, 0, kShotW, kShotH, error)) << error;
    };
    ASSERT_EQ(WindowClient::Run(o), 0);

    // Where the fish is drawn before the drag, and the first frame after its start that shows it
    // moved by more than three pixels (nearly a hundredth of the width; it sways by under one).
    double before = 0;
    for (int f = kDragFrame - 4; f <= kDragFrame; ++f) {
        const float c = FishCentre(PngShot::Load(shots[f]));
        ASSERT_GE(c, 0.0f) << "no fish seen in frame " << f;
        before += c / 5.0;
    }
    int moved = 0;
    for (int f = kDragFrame + 1; f <= kLastFrame && !moved; ++f) {
        const float c = FishCentre(PngShot::Load(shots[f]));
        if (c >= 0.0f && std::fabs(c - before) > 3.0) moved = f;
    }
    ASSERT_GT(moved, 0) << "the fish never moved on the screen";
    const int frames = moved - kDragFrame;
    std::printf("steering shows %d frames (%.0f ms at 60 Hz) after the drag starts\n", frames,
                frames * 1000.0 / 60.0);
    if (const char* keep = std::getenv("REEF_SHOT_DIR"))
        std::filesystem::copy_file(shots[moved], std::filesystem::path(keep) / "steering_moved.png",
                                   std::filesystem::copy_options::overwrite_existing);
    // A tenth of a second is six frames at 60 Hz.
    EXPECT_LE(frames, 6);
}

}  // namespace
