#include <gtest/gtest.h>

#include "platform/core/objects.h"
#include "platform/render_model/camera.h"
#include "render/camera_interpolation.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Moves its object one unit along x at every physics step, as a camera rig follows the player.
class StepMover : public Component {
  public:
    void FixedUpdate() override { transform().Translate({1, 0, 0}, Space::World); }
};

class CameraInterpolationTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        CameraInterpolation::Install();
    }
    void TearDown() override {
        CameraInterpolation::Uninstall();
        EngineTest::TearDown();
    }
    // A moving rig at `x` with the main camera under it.
    static Ref<GameObject> Rig(float x) {
        auto rig = GameObject::Create("rig");
        rig->transform().SetPosition({x, 0, 0});
        rig->AddComponent<StepMover>();
        auto camera = GameObject::Create("camera", &rig->transform());
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
        return rig;
    }
};

}  // namespace

TEST_F(CameraInterpolationTest, TheRigIsDrawnBetweenItsLastTwoSteps) {
    auto rig = Rig(0.0f);
    Frames(3);         // three steps: at x = 3
    Frames(1, 0.01f);  // half a step on: no step, halfway to the next
    Vec3 p;
    Quat q;
    ASSERT_TRUE(CameraInterpolation::Pose(rig->transform(), p, q));
    EXPECT_NEAR(p.x, 2.5f, 1e-4f);
    // Only the outermost parent is remembered; the renderer carries the camera along with it.
    EXPECT_FALSE(CameraInterpolation::Pose(rig->transform().GetChild(0), p, q));

    // Snapped by other code since the step: drawn where it now is.
    rig->transform().SetPosition({50, 0, 0});
    EXPECT_FALSE(CameraInterpolation::Pose(rig->transform(), p, q));
}

TEST_F(CameraInterpolationTest, ARigOfANewSceneStartsFromItsOwnPose) {
    auto first = Rig(0.0f);
    Frames(3);
    Destroy(*first);
    Frames(1);
    auto second = Rig(100.0f);
    Frames(1);  // its first step: at x = 101, with nothing to come from
    Frames(1, 0.01f);
    Vec3 p;
    Quat q;
    ASSERT_TRUE(CameraInterpolation::Pose(second->transform(), p, q));
    EXPECT_NEAR(p.x, 101.0f, 1e-4f);
    EXPECT_FALSE(CameraInterpolation::Pose(first.Raw()->transform(), p, q));
}
