// The scenery movers drawn by the window client: the sandbox scene rendered offscreen twice, with
// its movers and with them switched off, differs where each mover is at the end of the run.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/window_client.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/random/random.h"
#include "platform/render_model/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "scenes/game_build.h"
#include "scenes/sandbox_scene.h"
#include "support/offscreen_fixture.h"

using namespace engine;

namespace {

using Image = std::unique_ptr<unsigned char, void (*)(void*)>;

struct Mover {
    std::string name;
    Vec3 model;  // where its model is, in the world
};

class SceneryRenderTest : public OffscreenTest {
  protected:
    SceneryRenderTest() : OffscreenTest("reef_scenery") {}
    void SetUp() override {
        OffscreenTest::SetUp();
        scenes::RegisterGameBuild();
        sandbox = scenes::RegisterSandboxScene();
    }

    static std::vector<Ref<GameObject>> SceneryObjects() {
        std::vector<Ref<GameObject>> out;
        for (const auto& obj : Engine::ActiveScene().objects())
            if (obj->IsAlive() && obj->name.rfind("Scenery_", 0) == 0) out.emplace_back(obj);
        return out;
    }

    // Renders the sandbox for `frames` frames, its movers shown or switched off from the start.
    Image Render(const std::string& file, bool withMovers) {
        Engine::Reset();
        EventSystem::Reset();
        Input::Reset();
        Random::InitState(1);
        SceneManager::LoadSceneNow(sandbox);
        if (!withMovers)
            for (auto& obj : SceneryObjects()) obj->SetActive(false);
        WindowOptions o;
        o.screenshotPath = (dir / file).string();
        o.frames = kFrames;
        EXPECT_EQ(WindowClient::Run(o), 0);
        if (const char* keep = std::getenv("REEF_SHOT_DIR"))
            std::filesystem::copy_file(o.screenshotPath, std::filesystem::path(keep) / file,
                                       std::filesystem::copy_options::overwrite_existing);
        int n = 0;
        return Image(stbi_load(o.screenshotPath.c_str(), &w, &h, &n, 3), stbi_image_free);
    }

    static constexpr int kFrames = 60;
    int sandbox = 0;
    int w = 0, h = 0;
};

}  // namespace

TEST_F(SceneryRenderTest, EveryKindOfMoverIsDrawnWhereItIs) {
    const Image with = Render("scenery.png", true);
    ASSERT_TRUE(with);
    std::vector<Mover> movers;
    for (auto& obj : SceneryObjects()) movers.push_back({obj->name, obj->transform().GetChild(0).position()});
    auto cam = Camera::main();
    ASSERT_TRUE(cam);
    const Vec3 camPos = cam->transform().position();
    const Quat camRot = cam->transform().rotation();
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    std::vector<Vec3> viewport;
    for (const Mover& m : movers) viewport.push_back(cam->WorldToViewportPoint(m.model, aspect));

    const Image without = Render("bare.png", false);
    ASSERT_TRUE(without);
    // The camera rides on the test object, which no key moved: both runs saw the reef from one place.
    ASSERT_EQ(Camera::main()->transform().position(), camPos);
    ASSERT_EQ(Camera::main()->transform().rotation(), camRot);

    // Largest colour change within a few pixels of a point on screen.
    auto change = [&](Vec3 v) {
        const int cx = static_cast<int>(v.x * static_cast<float>(w));
        const int cy = static_cast<int>((1.0f - v.y) * static_cast<float>(h));
        int best = 0;
        for (int y = cy - 3; y <= cy + 3; ++y)
            for (int x = cx - 3; x <= cx + 3; ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const size_t i =
                    (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
                int d = 0;
                for (int c = 0; c < 3; ++c) d += std::abs(with.get()[i + c] - without.get()[i + c]);
                best = std::max(best, d);
            }
        return best;
    };
    std::set<std::string> seen;
    for (size_t i = 0; i < movers.size(); ++i) {
        const Vec3 v = viewport[i];
        if (v.z <= 0.0f || v.x < 0.03f || v.x > 0.97f || v.y < 0.03f || v.y > 0.97f) continue;
        EXPECT_GT(change(v), 30) << movers[i].name << " is not drawn at its place";
        seen.insert(movers[i].name);
    }
    // Fish, patrollers, spinners and sprites are all in view.
    for (const char* kind : {"Scenery_fish", "Scenery_turtle", "Scenery_ray", "Scenery_starfish",
                             "Scenery_shell", "Scenery_coral", "Scenery_urchin", "Scenery_bubbles"})
        EXPECT_TRUE(seen.count(kind)) << kind << " is out of view";
    // Where nothing stands, nothing changed: the reef behind is the same in both pictures.
    EXPECT_LT(change({0.5f, 0.08f, 1.0f}), 6);
}
