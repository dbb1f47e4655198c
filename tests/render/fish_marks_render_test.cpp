// The marks drawn in the window client: the player's ring around its fish, and on the track a round
// edible ring around every fish the player can eat, a spiked danger ring and a warning sign over
// every fish that would end the run, at the places of those fish.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "client/window_client.h"
#include "config/game_config.h"
#include "fish/fish_cue.h"
#include "fish/interaction_controller.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/render_model/camera.h"
#include "platform/settings/settings.h"
#include "scenes/game_build.h"
#include "scenes/level_scene.h"
#include "scenes/track_content.h"
#include "support/offscreen_fixture.h"

using namespace engine;

namespace {

class FishMarksRenderTest : public OffscreenTest {
  protected:
    FishMarksRenderTest() : OffscreenTest("reef_marks") {}
    void SetUp() override {
        OffscreenTest::SetUp();
        Settings::Open(":memory:");
    }
};

struct Picture {
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};
    int w = 0, h = 0;
};

enum class Hue { Yellow, Green, Red };

bool IsHue(const unsigned char* p, Hue hue) {
    const float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
    switch (hue) {
        case Hue::Yellow:  // the player's ring; the sand around it is far less saturated
            return r > 0.7f && g > 0.55f && b < 0.4f;
        case Hue::Green:
            return g > 0.55f && g > r + 0.2f && g > b + 0.1f;
        case Hue::Red:
            return r > 0.6f && r > g + 0.35f && r > b + 0.35f;
    }
    return false;
}

// Pixels of `hue` within 5 px of where `world` is drawn.
int HueNear(const Picture& pic, const Camera& cam, Vec3 world, Hue hue) {
    const Vec3 v = cam.WorldToViewportPoint(world, static_cast<float>(pic.w) / static_cast<float>(pic.h));
    const int cx = static_cast<int>(v.x * pic.w), cy = static_cast<int>((1.0f - v.y) * pic.h);
    int count = 0;
    for (int y = cy - 5; y <= cy + 5; ++y)
        for (int x = cx - 5; x <= cx + 5; ++x) {
            if (x < 0 || y < 0 || x >= pic.w || y >= pic.h) continue;
            count += IsHue(pic.data.get() + (static_cast<size_t>(y) * pic.w + x) * 3, hue);
        }
    return count;
}

// Where the sides of a fish's ring lie, halfway across the ring's band (`band` of its half-width).
std::array<Vec3, 2> RingSides(Vec3 fishOnTrack, int form, float band) {
    const Vec3 size = scenes::FishModelBox(form).size();
    const float half = std::max(size.x * 1.25f, 0.9f) * 0.5f * band;
    return {fishOnTrack + Vec3{-half, 0.04f, 0.0f}, fishOnTrack + Vec3{half, 0.04f, 0.0f}};
}

// The game's build, with a level 1 that holds a fish of every kind on its second and third
// platforms, across the track.
void RegisterEveryKindLevel() {
    scenes::RegisterGameBuild();
    SceneManager::RegisterScene(1, "Level 1", [] {
        scenes::LevelLayout layout;
        for (int kind = 0; kind < 6; ++kind)
            layout.fish.push_back({static_cast<FishKind>(kind),
                                   {1 + kind / 3, -1.5f + 1.5f * static_cast<float>(kind % 3), 0.0f}});
        // A short track, as the pictures were taken on: nothing far down the track behind a mark.
        auto config = std::make_shared<GameConfig>(*scenes::SharedConfig());
        config->PlatformLengths[1] = 120.0f;
        scenes::BuildLevelScene(1, {config, layout});
    });
}

}  // namespace

// Level 1 with a fish of every kind ahead, before the run: the player starts in the first form, so
// only the fish of its own kind is edible.
TEST_F(FishMarksRenderTest, ThePlayersRingAndTheEdibleAndDangerMarksAreDrawnAtTheirFish) {
    RegisterEveryKindLevel();
    SceneManager::LoadSceneNow(1);
    WindowOptions o;
    o.screenshotPath = (dir / "marks.png").string();
    o.frames = 20;
    ASSERT_EQ(WindowClient::Run(o), 0);
    if (const char* keep = std::getenv("REEF_SHOT_DIR"))
        std::filesystem::copy_file(o.screenshotPath, std::filesystem::path(keep) / "marks.png",
                                   std::filesystem::copy_options::overwrite_existing);
    Picture pic;
    int n = 0;
    pic.data.reset(stbi_load(o.screenshotPath.c_str(), &pic.w, &pic.h, &n, 3));
    ASSERT_TRUE(pic.data);
    auto cam = Camera::main();
    auto player = FindObjectOfType<InteractionController>();
    ASSERT_TRUE(cam && player);
    ASSERT_EQ(player->currentFish, 0);

    // The player's ring, yellow, on both sides of its fish.
    for (Vec3 side : RingSides(player->transform().position(), 0, 0.4f / 0.5f * 0.92f))
        EXPECT_GT(HueNear(pic, *cam, side, Hue::Yellow), 3) << "no ring beside the player's fish";

    int edible = 0, dangerous = 0;
    for (const auto& object : SceneManager::GetActiveScene().objects()) {
        if (!object->IsAlive() || !object->CompareTag("Npc")) continue;
        auto cue = object->GetComponent<FishCue>();
        ASSERT_TRUE(cue);
        const int form = static_cast<int>(cue->kind);
        SCOPED_TRACE(form);
        const Vec3 at = object->transform().position();
        const bool danger = form > 0;
        // The ring's band: 0.8 to 1 of the edible ring's half-width, 0.64 to 0.8 for the spiked one.
        for (Vec3 side : RingSides(at, form, danger ? 0.72f : 0.9f)) {
            EXPECT_GT(HueNear(pic, *cam, side, danger ? Hue::Red : Hue::Green), 2);
            EXPECT_EQ(HueNear(pic, *cam, side, danger ? Hue::Green : Hue::Red), 0);
        }
        // The warning sign floats over the dangerous fish only.
        const Transform* sign = object->transform().Find("DangerMark/Warning");
        ASSERT_TRUE(sign);
        // Its red base, under the white face.
        EXPECT_EQ(HueNear(pic, *cam, sign->position() + Vec3{0.0f, -0.265f, 0.0f}, Hue::Red) > 0, danger);
        (danger ? dangerous : edible) += 1;
    }
    EXPECT_EQ(edible, 1);
    EXPECT_EQ(dangerous, 5);
}
