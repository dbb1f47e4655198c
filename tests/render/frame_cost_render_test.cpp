// What a frame costs the GPU in the window client: copies of a mesh go out as one draw, and frames
// are not handed over faster than they are drawn (offscreen, the software renderer would queue them
// and its memory would grow with every frame).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "client/sdl_mouse_script.h"
#include "client/window_client.h"
#include "platform/core/objects.h"
#include "platform/settings/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scenes/game_build.h"
#include "support/offscreen_fixture.h"

using namespace engine;

namespace {

class FrameCostRenderTest : public OffscreenTest {
  protected:
    FrameCostRenderTest() : OffscreenTest("reef_frame_cost") {}
    void SetUp() override {
        OffscreenTest::SetUp();
        Settings::Open(":memory:");
        scenes::RegisterGameBuild();
    }
};

// Taps PLAY on the title panel through the window's own input path (window pixels, origin top-left).
void TapPlayAt(int frame, int downFrame) {
    if (frame != downFrame && frame != downFrame + 2) return;
    auto play = FindGameObject("PlayButton");
    ASSERT_TRUE(play);
    Canvas::ForceUpdateCanvases();
    const Vec2 c = play->GetComponent<RectTransform>()->ScreenCenter();
    PushMouseEvent(frame == downFrame ? PointerEventKind::Down : PointerEventKind::Up, static_cast<int>(c.x),
                   static_cast<int>(960.0f - c.y));
}

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

}  // namespace

TEST_F(FrameCostRenderTest, TheLongestLevelIsDrawnInAFewBatches) {
    SceneManager::LoadSceneNow(SceneManager::sceneCountInBuildSettings() - 1);
    WindowOptions o;
    o.frames = 90;
    o.fixedFrameSeconds = 1.0f / 60.0f;
    o.sound = false;
    o.beforeFrame = [](int frame) { TapPlayAt(frame, 10); };
    int most = 0, meshes = 0;
    o.frameStats = [&](const FrameStats& s) {
        if (s.frame < 30) return;  // the run is on
        most = std::max(most, s.sceneDrawCalls + s.uiDrawCalls);
        meshes = std::max(meshes, s.meshesDrawn);
    };
    ASSERT_EQ(WindowClient::Run(o), 0);
    ASSERT_TRUE(FindGameObject("MovingBody"));
    // Over a hundred meshes in view, of a few dozen kinds, go out in at most two fifths as many
    // draws (one draw a mesh would be 100 and more).
    EXPECT_GT(meshes, 100);
    EXPECT_LE(most * 5, meshes * 2);
}

TEST_F(FrameCostRenderTest, OffscreenFramesStayBoundedAndMemoryFlat) {
    SceneManager::LoadSceneNow(1);
    WindowOptions o;
    o.frames = 240;
    o.fixedFrameSeconds = 1.0f / 60.0f;
    o.sound = false;
    o.beforeFrame = [](int frame) { TapPlayAt(frame, 10); };
    long at60 = 0, at240 = 0;
    int64_t leastAhead = 0;
    o.frameStats = [&](const FrameStats& s) {
        leastAhead = std::max(leastAhead, s.frame - s.framesDrawn);
        if (s.frame == 60) at60 = ResidentKilobytes();
        if (s.frame == 240) at240 = ResidentKilobytes();
    };
    ASSERT_EQ(WindowClient::Run(o), 0);
    std::printf("resident at frame 60: %ld KB, at 240: %ld KB; at most %lld frames in flight\n", at60, at240,
                static_cast<long long>(leastAhead));
    EXPECT_LE(leastAhead, 2);
    // Unbounded, 180 frames more queued about 200 MB.
    EXPECT_LT(at240 - at60, 40 * 1024);
}
