// How the fish read from the chase camera: the forms' models as a size ladder, the marks of the
// player's fish and of the fish on the track as the level scene wires them, and the camera's framing
// that keeps the lane ahead in view above the largest forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/mesh_kind.h"
#include "content/procedural_meshes.h"
#include "fish/fish_cue.h"
#include "fish/interaction_controller.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/objects.h"
#include "platform/harness/harness.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render_model/camera.h"
#include "platform/settings/settings.h"
#include "platform/vibration/vibration.h"
#include "scenes/game_build.h"
#include "scenes/level_scene.h"
#include "scenes/track_content.h"
#include "support/game_build_fixture.h"

using namespace engine;

namespace {

constexpr float kChaseCameraPitchDegrees = 25.0f;

// How big a model looks from the chase camera (behind and above, looking down the track): the
// geometric mean of the square root of its silhouette's area and of its bounding rectangle's, so
// that a solid body and a spread of thin fins both count. Drawn on a fine grid, in metres.
float ApparentSize(int form) {
    const MeshData mesh = content::BuildMesh(content::FishFormMesh(form));
    const float scale = scenes::FishModelScale(form);
    const float pitch = kChaseCameraPitchDegrees * 3.14159265f / 180.0f;
    std::vector<Vec2> points;
    for (const auto& v : mesh.vertices)
        points.push_back(
            Vec2{v.position[0], v.position[1] * std::cos(pitch) + v.position[2] * std::sin(pitch)} * scale);
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    constexpr int kGrid = 160;
    const float cell = std::max(hi.x - lo.x, hi.y - lo.y) / kGrid;
    std::vector<char> covered(kGrid * kGrid, 0);
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec2 a = points[mesh.indices[i]], b = points[mesh.indices[i + 1]],
                   c = points[mesh.indices[i + 2]];
        auto edge = [](Vec2 p, Vec2 q, Vec2 r) {
            return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        };
        auto cellOf = [&](float v, float from) {
            return std::clamp(static_cast<int>((v - from) / cell), 0, kGrid - 1);
        };
        const int x0 = cellOf(std::min({a.x, b.x, c.x}), lo.x), x1 = cellOf(std::max({a.x, b.x, c.x}), lo.x);
        const int y0 = cellOf(std::min({a.y, b.y, c.y}), lo.y), y1 = cellOf(std::max({a.y, b.y, c.y}), lo.y);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Vec2 p{lo.x + (x + 0.5f) * cell, lo.y + (y + 0.5f) * cell};
                const float e0 = edge(a, b, p), e1 = edge(b, c, p), e2 = edge(c, a, p);
                if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0))
                    covered[y * kGrid + x] = 1;
            }
    }
    const float area = static_cast<float>(std::count(covered.begin(), covered.end(), 1)) * cell * cell;
    const float rectangle = (hi.x - lo.x) * (hi.y - lo.y);
    return std::sqrt(std::sqrt(area) * std::sqrt(rectangle));
}

}  // namespace

TEST(FishLooks, EveryFormLooksClearlyBiggerThanTheOneBefore) {
    float previous = ApparentSize(0);
    for (int form = 1; form < content::kFishFormCount; ++form) {
        const float size = ApparentSize(form);
        EXPECT_GT(size, previous * 1.2f) << "form " << form << " against form " << form - 1;
        previous = size;
    }
}

namespace {

class LevelLooks : public GameBuildTest {
  protected:
    void SetUp() override {
        GameBuildTest::SetUp();
        harness.SetScreenSize(540, 960);
    }

    // Level 1 with one fish of every kind across the second and third platforms.
    void OpenWithEveryKind() {
        scenes::LevelLayout layout;
        for (int kind = 0; kind < 6; ++kind)
            layout.fish.push_back(
                {static_cast<FishKind>(kind), {1 + kind / 3, -1.5f + 1.5f * (kind % 3), 0.0f}});
        harness.BuildScene([layout] { scenes::BuildLevelScene(1, {nullptr, layout}); }, 1, "Level 1");
        harness.Step();
    }

    Harness harness{0.02f};
};

bool HasPhysics(const GameObject& object) {
    if (object.GetComponent<Collider>() || object.GetComponent<Rigidbody>()) return true;
    for (const Transform* child : object.transform().children())
        if (HasPhysics(child->gameObject())) return true;
    return false;
}

}  // namespace

TEST_F(LevelLooks, EveryFishShowsTheMarkOfWhatItWouldDoToThePlayerAndTheMarksHaveNoPhysics) {
    OpenWithEveryKind();
    auto player = FindObjectOfType<InteractionController>();
    ASSERT_TRUE(player);
    std::vector<FishCue*> cues;
    for (const auto& object : SceneManager::GetActiveScene().objects())
        if (object->IsAlive() && object->CompareTag("Npc"))
            cues.push_back(object->GetComponent<FishCue>().Get());
    ASSERT_EQ(cues.size(), 6u);
    for (FishCue* cue : cues) {
        ASSERT_TRUE(cue);
        SCOPED_TRACE(static_cast<int>(cue->kind));
        const bool larger = static_cast<int>(cue->kind) > player->currentFish;
        EXPECT_EQ(cue->showsDanger(), larger);
        EXPECT_EQ(cue->showsEdible(), !larger);
        EXPECT_FALSE(HasPhysics(*cue->edibleMark));
        EXPECT_FALSE(HasPhysics(*cue->dangerMark));
    }
    // The player's ring is under every form and shows with the form shown.
    for (const auto& model : player->activeFish) {
        auto mark = model->transform().Find("PlayerMark");
        ASSERT_TRUE(mark);
        EXPECT_FALSE(HasPhysics(mark->gameObject()));
    }
}

TEST_F(LevelLooks, TheCameraKeepsTheLaneAheadInViewAboveEveryForm) {
    OpenWithEveryKind();
    auto player = FindObjectOfType<InteractionController>();
    ASSERT_TRUE(player);
    while (player->currentFish > 0) player->ChangeFishPrevious();
    for (int form = 0; form < content::kFishFormCount; ++form) {
        SCOPED_TRACE(form);
        if (form > 0) player->ChangeFishNext();
        ASSERT_EQ(player->currentFish, form);
        harness.RunSeconds(3.0f);  // the camera settles on the form's framing
        auto cam = Camera::main();
        ASSERT_TRUE(cam);
        const float aspect = 540.0f / 960.0f;
        // The highest point of the form's model on the screen, and the middle of the lane 2 m beyond
        // its nose.
        const Transform* model = player->activeFish[static_cast<size_t>(form)]->transform().Find("Look");
        ASSERT_TRUE(model);
        float top = 0.0f;
        for (const auto& v : content::BuildMesh(content::FishFormMesh(form)).vertices) {
            const Vec3 world = model->TransformPoint({v.position[0], v.position[1], v.position[2]});
            top = std::max(top, cam->WorldToViewportPoint(world, aspect).y);
        }
        const Vec3 track = player->transform().position();
        const float nose = scenes::FishModelBox(form).max.z;
        const Vec3 lane = cam->WorldToViewportPoint(track + Vec3{0.0f, 0.0f, nose + 2.0f}, aspect);
        EXPECT_GT(lane.y, top + 0.015f) << "the fish's top at " << top << " of the height";
        EXPECT_LT(lane.y, 0.85f);  // below the band of the run's display
    }
}
