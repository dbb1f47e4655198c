#include <gtest/gtest.h>

#include "platform/core/objects.h"
#include "platform/physics/rigidbody.h"
#include "render/body_interpolation.h"
#include "support/engine_fixture.h"

using namespace engine;

using BodyInterpolationTest = EngineTest;

TEST_F(BodyInterpolationTest, BodiesAreDrawnBetweenTheirLastTwoSteps) {
    auto obj = GameObject::Create("body");
    auto rb = obj->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    Frames(1);
    rb->SetVelocity({10, 0, 0});
    Frames(2);         // two steps of 0.2 units each
    Frames(1, 0.01f);  // half a step on: no step, halfway to the next
    Vec3 p;
    Quat q;
    ASSERT_TRUE(BodyInterpolation::Pose(obj->transform(), p, q));
    const float mid = (rb->previousPosition().x + rb->position().x) * 0.5f;
    EXPECT_NEAR(p.x, mid, 1e-4f);
    EXPECT_LT(p.x, obj->transform().position().x);  // behind the latest step

    // Moved by other code since the step: drawn where it now is.
    obj->transform().SetPosition({50, 0, 0});
    EXPECT_FALSE(BodyInterpolation::Pose(obj->transform(), p, q));
    // Objects without a body are left to their transform.
    EXPECT_FALSE(BodyInterpolation::Pose(GameObject::Create("plain")->transform(), p, q));
}
