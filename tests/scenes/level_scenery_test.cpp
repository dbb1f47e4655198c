// A level's scenery placed beside the generated track, and the track unchanged by it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "fish/ai_fish_movement.h"
#include "fish/billboard.h"
#include "fish/movement.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/objects.h"
#include "platform/harness/harness.h"
#include "platform/physics/physics.h"
#include "platform/random/random.h"
#include "platform/render_model/camera.h"
#include "platform/render_model/mesh_catalog.h"
#include "platform/render_model/mesh_renderer.h"
#include "platform/settings/settings.h"
#include "platform/vibration/vibration.h"
#include "scenes/game_build.h"
#include "scenes/level_scene.h"
#include "scenes/track_content.h"
#include "support/game_build_fixture.h"
#include "track/kx_platform_controller.h"

using namespace engine;

namespace {

// Busy scenery for level 2: schools, a random and a sequence patroller, spinners and sprites.
constexpr const char* kScenery = R"({
    "scenery": {
        "chains": [{"name": "loop", "slot": 2, "points": [[-7, -3, -4], [-7, -2, 4], [-10, -3, 0]]}],
        "movers": [
            {"kind": "fish", "slot": 2, "x": -5, "y": -1, "z": 1, "count": 6, "distanceOffSet": 30},
            {"kind": "fish", "slot": 4, "x": 6, "y": -2, "count": 3},
            {"kind": "ray", "chain": "loop", "sequence": false, "random": true, "speed": 3},
            {"kind": "turtle", "chain": "loop", "speed": 2},
            {"kind": "starfish", "slot": 3, "x": 6, "y": -4},
            {"kind": "coral", "slot": 1, "x": -6, "y": -5, "yAngle": 0.5},
            {"kind": "urchin", "slot": 5, "x": 7, "y": -4},
            {"kind": "bubbles", "slot": 3, "x": 5, "y": 1},
            {"kind": "light", "slot": 99, "x": -9}
        ]
    }
})";

// Where every laid piece of the track is, and how big: start, middle and end pieces and connectors.
std::vector<Vec3> TrackPieces() {
    auto platforms = FindObjectOfType<KxPlatformController>();
    std::vector<Vec3> pieces;
    for (int id = 0; id < 4; ++id)
        for (Transform* piece : platforms->PoolOf(id).Container()->transform().children())
            if (piece->gameObject().activeInHierarchy()) {
                pieces.push_back(piece->position());
                pieces.push_back(piece->lossyScale());
            }
    return pieces;
}

class LevelSceneryTest : public GameBuildTest {
  protected:
    // Opens level 2 with its own layout file, its scenery replaced by `scenery` (none when null).
    void Open(uint64_t seed, const char* scenery) {
        scenes::LevelLayout layout =
            scenes::LevelLayoutLoader::Load(scenes::LevelLayoutLoader::PathForLevel(2));
        layout.scenery =
            scenery ? scenes::LevelLayoutLoader::Parse(scenery, "test").scenery : scenes::SceneryLayout{};
        harness.SetSeed(seed);
        harness.BuildScene([layout] { scenes::BuildLevelScene(2, {nullptr, layout}); }, 2, "Level 2");
        harness.Step(30);
    }

    Harness harness{0.02f};
};

}  // namespace

TEST_F(LevelSceneryTest, ASeedLaysTheSameTrackWithAndWithoutScenery) {
    for (uint64_t seed : {3u, 11u, 2024u}) {
        Open(seed, nullptr);
        const std::vector<Vec3> bare = TrackPieces();
        const uint32_t drawAfterBare = Random::NextBits();
        Open(seed, kScenery);
        EXPECT_EQ(TrackPieces(), bare) << "seed " << seed;
        // The scenery did draw from the same generator: the fish have their own speeds.
        EXPECT_NE(Random::NextBits(), drawAfterBare);
        std::set<float> speeds;
        for (auto& obj : Engine::ActiveScene().objects())
            if (auto fish = obj->GetComponent<AIFishMOvement>()) speeds.insert(fish->speed);
        EXPECT_GT(speeds.size(), 5u) << "seed " << seed;
    }
}

TEST_F(LevelSceneryTest, MoversStandAtTheirOffsetsFromTheirSlotsAndFaceTheScenesCamera) {
    Open(5, kScenery);
    auto platforms = FindObjectOfType<KxPlatformController>();
    const std::vector<Vec3> slots = scenes::LevelContent::SlotCentres(*platforms);
    // The starfish spins where it was put; the school leader has not yet been reached by the fish.
    const Vec3 starfish = FindGameObject("Scenery_starfish")->transform().position();
    EXPECT_NEAR(Distance(starfish, slots[3] + Vec3{6, -4, 0}), 0.0f, 1e-4f);
    int fish = 0, patrollers = 0;
    for (auto& obj : Engine::ActiveScene().objects()) {
        if (obj->GetComponent<AIFishMOvement>()) ++fish;
        if (auto patrol = obj->GetComponent<Movement>()) {
            ++patrollers;
            ASSERT_TRUE(patrol->wayPoint);
            EXPECT_EQ(patrol->wayPoint->points.size(), 3u);
        }
    }
    EXPECT_EQ(fish, 9);
    EXPECT_EQ(patrollers, 2);
    auto bubbles = FindGameObject("Scenery_bubbles");
    ASSERT_TRUE(bubbles);
    const Transform& cam = Camera::main()->transform();
    EXPECT_TRUE(bubbles->GetComponent<Billboard>()->cam.Is(cam.gameObject().SelfRef()));
    EXPECT_NEAR(Distance(bubbles->transform().forward(), cam.forward()), 0.0f, 1e-4f);
    // Beyond the track: left out with a warning naming the level.
    EXPECT_FALSE(FindGameObject("Scenery_light"));
    EXPECT_EQ(harness.log().CountContaining("Bigger Fish: scenery light at slot 99 is beyond the track's"),
              1);
}

// The chase camera looks down the track from above its centre line, so a sight line to the track,
// its fish or its gates never leaves the band within 3 units of that line (the track is 6 wide)
// above the platforms' undersides. Scenery that keeps out of that band hides none of them, however
// the camera swings. Checked for every level, as its movers swim, patrol and turn.
TEST_F(LevelSceneryTest, EveryLevelsSceneryStaysClearOfTheTrack) {
    constexpr float kHalfTrack = 3.0f, kUnderside = -1.2f;
    for (int level = 1; level <= scenes::kLevelCount; ++level) {
        harness.SetSeed(7);
        harness.LoadScene(level);
        int checked = 0;
        for (int frame = 0; frame < 4; ++frame) {
            harness.Step(frame == 0 ? 1 : 100);
            for (const auto& obj : Engine::ActiveScene().objects()) {
                if (!obj->IsAlive() || obj->name.rfind("Scenery_", 0) != 0) continue;
                const Transform& model = obj->transform().GetChild(0);
                const MeshData mesh =
                    MeshCatalog::Build(model.gameObject().GetComponent<MeshRenderer>()->mesh);
                const Vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
                const Vec3 centre = model.position();
                float nearest = 1e9f, top = -1e9f;
                bool oneSide = true;
                for (int corner = 0; corner < 8; ++corner) {
                    const Vec3 p = model.TransformPoint(
                        {corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z});
                    nearest = std::min(nearest, std::fabs(p.x));
                    top = std::max(top, p.y);
                    oneSide = oneSide && (p.x > 0) == (centre.x > 0);
                }
                // Every corner on one side of the band, or the whole model below the track.
                EXPECT_TRUE((oneSide && nearest > kHalfTrack) || top < kUnderside)
                    << "level " << level << ": " << obj->name << " at " << centre.x << ", " << centre.y
                    << ", " << centre.z << " reaches " << nearest << " from the centre line, up to " << top;
                ++checked;
            }
        }
        EXPECT_GT(checked, 40) << "level " << level << " has little scenery";
    }
}
