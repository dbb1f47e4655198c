/*
 * Drives the sandbox scene with simulated key presses, in steps of 0.02 s, and checks where the
 * test object and the first fish end up. The fish is first measured at rest, then the object is
 * pushed forward, then left. Each phase starts from the positions the previous one left behind, so
 * their order matters.
 */
#include "scenes/sandbox_scene.h"

#include <gtest/gtest.h>

#include "fish/ai_fish_movement.h"
#include "platform/core/objects.h"
#include "platform/harness/harness.h"
#include "platform/physics/physics.h"
#include "platform/ui/input.h"

using namespace engine;

namespace {

std::vector<Ref<AIFishMOvement>> School() {
    std::vector<Ref<AIFishMOvement>> fish;
    for (auto& obj : Engine::ActiveScene().objects())
        if (auto f = obj->GetComponent<AIFishMOvement>()) fish.push_back(f);
    return fish;
}

}  // namespace

TEST(SandboxScene, TheKeysDriveTheTestObjectAndTheFishSwimOffWhenItComesNear) {
    Harness harness(0.02f);
    Physics::ResetSettings();
    harness.BuildScene([] { scenes::BuildSandboxScene(); }, 11, "Sandbox");
    harness.Step(5);
    Transform& body = FindGameObject("MovingBody")->transform();
    const auto school = School();
    ASSERT_FALSE(school.empty());
    const Vec3 schoolAt = school[0]->transform().position();
    harness.Step(20);
    EXPECT_EQ(school[0]->transform().position(), schoolAt) << "the school waits for the test object";

    harness.KeyDown(Key::W);
    harness.Step(150);  // 3 s forward, towards the school
    harness.KeyUp(Key::W);
    // These 0.6 s keep leftover forward motion out of the left-arrow phase, which expects z to
    // stay at the value saved just before it.
    harness.Step(30);  // the axis eases back to rest
    EXPECT_GT(body.position().z, 8.0f);
    EXPECT_NEAR(body.position().x, 0.0f, 1e-4f);
    EXPECT_GT(school[0]->transform().position().z, schoolAt.z) << "swimming off ahead";

    const float z = body.position().z;
    harness.KeyDown(Key::LeftArrow);
    harness.Step(50);
    harness.KeyUp(Key::LeftArrow);
    EXPECT_LT(body.position().x, -1.0f);
    EXPECT_FLOAT_EQ(body.position().z, z);
    Physics::ResetSettings();
}
