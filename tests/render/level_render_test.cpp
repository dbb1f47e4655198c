#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "client/sdl_mouse_script.h"
#include "client/window_client.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/random/random.h"
#include "platform/render_model/camera.h"
#include "platform/render_model/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "scenes/game_build.h"
#include "support/offscreen_fixture.h"

using namespace engine;

namespace {

class LevelRenderTest : public OffscreenTest {
  protected:
    LevelRenderTest() : OffscreenTest("reef_level") {}
    void SetUp() override {
        OffscreenTest::SetUp();
        scenes::RegisterGameBuild();
    }
};

}  // namespace

// The scripted run: tap PLAY at frame 20, put the finger on the screen at frame 40 and drag it
// 120 px to the right over the next 20 frames, keep it there.
void Script(int frame, const std::function<void(PointerEventKind, Vec2)>& send) {
    if (frame == 20 || frame == 22) {
        auto play = FindGameObject("PlayButton");
        ASSERT_TRUE(play);
        Canvas::ForceUpdateCanvases();
        Vec2 c = play->GetComponent<RectTransform>()->ScreenCenter();
        send(frame == 20 ? PointerEventKind::Down : PointerEventKind::Up, c);
    }
    if (frame == 40) send(PointerEventKind::Down, {270, 300});
    if (frame > 40 && frame <= 60)
        send(PointerEventKind::Move, {270.0f + static_cast<float>(frame - 40) * 6.0f, 300});
}

constexpr int kFrames = 110;  // a second after the run started

TEST_F(LevelRenderTest, ARunningLevelShowsTrackFishAndInterface) {
    if (SceneManager::sceneCountInBuildSettings() < 2) GTEST_SKIP() << "the build has no level scene yet";
    SceneManager::LoadSceneNow(1);
    WindowOptions o;
    o.screenshotPath = (dir / "level.png").string();
    o.frames = kFrames;
    o.beforeFrame = [](int frame) {
        Script(frame, [](PointerEventKind kind, Vec2 screen) {
            // Screen positions (origin bottom-left) to the 540 x 960 window's pixels (origin top-left).
            PushMouseEvent(kind, static_cast<int>(screen.x), static_cast<int>(960.0f - screen.y));
        });
    };
    ASSERT_EQ(WindowClient::Run(o), 0);
    if (const char* keep = std::getenv("REEF_SHOT_DIR"))
        std::filesystem::copy_file(o.screenshotPath, std::filesystem::path(keep) / "level.png",
                                   std::filesystem::copy_options::overwrite_existing);
    auto body = FindGameObject("MovingBody");
    ASSERT_TRUE(body);
    const Vec3 windowPose = body->transform().position();
    auto cam = Camera::main();
    ASSERT_TRUE(cam);

    int w = 0, h = 0, n = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(stbi_load(o.screenshotPath.c_str(), &w, &h, &n, 3),
                                                         stbi_image_free);
    ASSERT_TRUE(data);
    auto at = [&](Vec3 world) {
        Vec3 v = cam->WorldToViewportPoint(world, static_cast<float>(w) / static_cast<float>(h));
        int x = std::clamp(static_cast<int>(v.x * w), 0, w - 1),
            y = std::clamp(static_cast<int>((1 - v.y) * h), 0, h - 1);
        const unsigned char* p = data.get() + (static_cast<size_t>(y) * w + x) * 3;
        return std::array<float, 3>{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    };
    // Not blank: the water at the top is bluer than red, the track in the lower middle is not.
    auto water = at(cam->transform().position() + cam->transform().forward() * 50.0f + Vec3{0, 40, 0});
    EXPECT_GT(water[2], water[0]);
    // The fish has moved right of the track's middle, in the scene and on screen.
    EXPECT_GT(windowPose.x, 0.3f);
    Vec3 v = cam->WorldToViewportPoint(windowPose, static_cast<float>(w) / static_cast<float>(h));
    EXPECT_GT(v.x, 0.5f);
    EXPECT_GT(v.y, 0.0f);
    EXPECT_LT(v.y, 1.0f);
    // The fish is drawn there: warmer than the water behind the track.
    auto fish = at(windowPose + Vec3{0, 0.2f, 0});
    EXPECT_GT(fish[0], fish[2]);

    // The same seed and input headless end in the same place.
    Engine::Reset();
    EventSystem::Reset();
    Input::Reset();
    Random::InitState(1);
    Screen::SetSize(540, 960);
    SceneManager::LoadSceneNow(1);
    for (int frame = 1; frame <= kFrames; ++frame) {
        Script(frame, [](PointerEventKind kind, Vec2 screen) {
            if (kind == PointerEventKind::Down) PointerInput::Down(PointerInput::kMousePointerId, screen);
            if (kind == PointerEventKind::Move) PointerInput::Move(PointerInput::kMousePointerId, screen);
            if (kind == PointerEventKind::Up) PointerInput::Up(PointerInput::kMousePointerId, screen);
        });
        Engine::FrameSeconds(1.0f / 60.0f);
    }
    auto headless = FindGameObject("MovingBody");
    ASSERT_TRUE(headless);
    EXPECT_EQ(headless->transform().position(), windowPose);
}
