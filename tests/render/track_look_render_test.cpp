// How the track reads from the chase camera: a gap shows a dark drop, not more ground, wherever no
// connector crosses it, and the last metres before it carry warning stripes.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/sdl_mouse_script.h"
#include "client/window_client.h"
#include "config/game_config.h"
#include "content/content_catalog.h"
#include "platform/core/objects.h"
#include "platform/render_model/camera.h"
#include "platform/settings/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scenes/level_layout.h"
#include "scenes/level_scene.h"
#include "scenes/track_content.h"
#include "support/offscreen_fixture.h"
#include "track/kx_platform_controller.h"

using namespace engine;

namespace {

class TrackLookRenderTest : public OffscreenTest {
  protected:
    TrackLookRenderTest() : OffscreenTest("reef_track_look") {}
    void SetUp() override {
        OffscreenTest::SetUp();
        Settings::Open(":memory:");
    }
};

// Level 1 with a bare track whose runs are short, so that the first gap comes soon after PLAY,
// bridged as `Bridging` says.
struct Bridging {
    const char* name;
    float connectorX;  // a single connector there, or a pair at ± this when `pair`
    bool pair;
    float openX;  // a line across the gap that no connector covers
};

void RegisterLevel(const Bridging& bridging) {
    content::RegisterContent();
    SceneManager::RegisterScene(0, "Loader", [] {});
    SceneManager::RegisterScene(1, "Level 1", [bridging] {
        auto config = std::make_shared<GameConfig>(*scenes::SharedConfig());
        config->MinMidPlatformsToSpawn = config->MaxMidPlatformsToSpawn = 2;
        config->ConnectorXRange = {bridging.connectorX, bridging.connectorX};
        config->DualConnectorProbability = bridging.pair ? 1.0f : 0.0f;
        scenes::BuildLevelScene(1, {config, scenes::LevelLayout{}});
    });
}

// Taps PLAY at frames 5 and 6 with the window's own mouse events: the title goes and the fish sets off.
void TapPlay(int frame, int windowHeight) {
    if (frame != 5 && frame != 6) return;
    auto play = FindGameObject("PlayButton");
    ASSERT_TRUE(play);
    Canvas::ForceUpdateCanvases();
    const Vec2 c = play->GetComponent<RectTransform>()->ScreenCenter();
    PushMouseEvent(frame == 5 ? PointerEventKind::Down : PointerEventKind::Up, static_cast<int>(c.x),
                   windowHeight - static_cast<int>(c.y));
}

float Luminance(const std::array<float, 3>& c) {
    return 0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2];
}

}  // namespace

TEST_F(TrackLookRenderTest, AGapShowsADarkDropWhereNoConnectorCrossesItAndStripesBeforeIt) {
    const Bridging cases[] = {
        {"a pair of connectors, between them", 2.0f, true, 0.0f},
        {"one connector at the side, beside it", 2.0f, false, -1.5f},
    };
    for (const Bridging& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        RegisterLevel(c);
        SceneManager::LoadSceneNow(1);
        WindowOptions o;
        o.width = 360;
        o.height = 640;
        o.screenshotPath = (dir / "gap.png").string();
        o.frames = 80;  // a second into the run: the gap lies ahead, in the middle of the picture
        o.beforeFrame = [&o](int frame) { TapPlay(frame, o.height); };
        ASSERT_EQ(WindowClient::Run(o), 0);
        if (const char* keep = std::getenv("REEF_SHOT_DIR"))  // for a person to look at
            std::filesystem::copy_file(o.screenshotPath,
                                       std::filesystem::path(keep) / (std::string("gap_") + c.name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);

        int w = 0, h = 0, n = 0;
        std::unique_ptr<unsigned char, void (*)(void*)> data(
            stbi_load(o.screenshotPath.c_str(), &w, &h, &n, 3), stbi_image_free);
        ASSERT_TRUE(data);
        auto cam = Camera::main();
        ASSERT_TRUE(cam);
        auto at = [&](Vec3 world) {
            const Vec3 v = cam->WorldToViewportPoint(world, static_cast<float>(w) / static_cast<float>(h));
            EXPECT_GT(v.z, 0.0f);
            const int x = std::clamp(static_cast<int>(v.x * static_cast<float>(w)), 0, w - 1);
            const int y = std::clamp(static_cast<int>((1.0f - v.y) * static_cast<float>(h)), 0, h - 1);
            const unsigned char* p = data.get() + (static_cast<size_t>(y) * w + x) * 3;
            return std::array<float, 3>{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
        };

        // The first gap: between the first two pieces that do not touch.
        auto platforms = FindObjectOfType<KxPlatformController>();
        ASSERT_TRUE(platforms);
        const std::vector<Vec3> slots = scenes::LevelContent::SlotCentres(*platforms);
        const float length = platforms->_configs->SinglePlatformLength;
        size_t before = 0;
        while (before + 1 < slots.size() && slots[before + 1].z - slots[before].z < length + 0.5f) ++before;
        ASSERT_LT(before + 1, slots.size()) << "no gap";
        const float gapStart = slots[before].z + length * 0.5f;

        // Looking into the gap, anywhere across its near half, shows something far darker than the
        // platform top before it (the sand far below is about half as bright as the top).
        const float ground = Luminance(at({c.openX, 0.0f, slots[before].z - 2.0f}));
        EXPECT_GT(ground, 0.3f) << "the platform top is not in the picture";
        for (float into : {0.3f, 1.0f, 2.0f}) {
            const float drop = Luminance(at({c.openX, 0.0f, gapStart + into}));
            EXPECT_LT(drop, 0.4f * ground)
                << into << " m into the gap it reads as ground: " << drop << " against " << ground;
        }

        // Across the last metre before the gap: both yellow and dark stripes.
        bool yellow = false, dark = false;
        for (float x = -2.5f; x <= 2.5f; x += 0.05f) {
            const auto p = at({x, 0.0f, gapStart - 0.4f});
            yellow = yellow || (p[0] > 0.55f && p[1] > 0.4f && p[2] < 0.25f);
            dark = dark || Luminance(p) < 0.2f;
        }
        EXPECT_TRUE(yellow && dark) << "no warning stripes before the gap";
    }
}
