/*
 * Casts rays into a small scene and checks which collider is reported, at what distance, and with
 * what point, normal and body. The fixture builds the scene again for each test, with floor,
 * trigger volume and ball on separate layers so that a mask can single out each one. One table
 * covers distance, mask and trigger filtering; the other tests change a layer or a transform, and
 * no physics step runs before the casts.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace engine;
using physics_test::PhysicsTest;
namespace TestLayers = physics_test::TestLayers;

namespace {

class RaycastTest : public PhysicsTest {
  protected:
    // A floor (top at y 0) on "Track", a trigger cube around y 3 on "Trigger", and a ball body at x 5.
    void SetUp() override {
        // Must come first: it resets the physics settings and names the layers that the table
        // looks up through GetMask.
        PhysicsTest::SetUp();
        floor = Floor();
        floor->layer = TestLayers::Track;
        trigger = StaticBox("Volume", {0, 3, 0});
        trigger->layer = TestLayers::Trigger;
        trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);
        ball = Ball("Ball", {5, 2, 0});
        ball->SetUseGravity(false);
        ball->gameObject().layer = TestLayers::Npc;
    }

    Ref<GameObject> floor;
    Ref<GameObject> trigger;
    Ref<Rigidbody> ball;
};

}  // namespace

TEST_F(RaycastTest, RayHitsTheClosestColliderWithinItsDistanceOnItsMask) {
    struct Case {
        const char* name;
        Vec3 origin;
        Vec3 direction;
        float maxDistance;
        uint32_t mask;
        bool triggers;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const uint32_t all = Physics::kAllLayers;
    // Distances run to the surface, not the centre: the volume's top is at y 3.5, so a ray from y
    // 10 travels 6.5, and the ball of radius 0.5 at x 5 is met after 4.5.
    const Case cases[] = {
        {"down through the trigger", {0, 10, 0}, {0, -1, 0}, 20, all, true, "Volume", 6.5f},
        {"triggers skipped", {0, 10, 0}, {0, -1, 0}, 20, all, false, "Floor", 10.0f},
        {"too short", {0, 10, 0}, {0, -1, 0}, 6.4f, all, true, nullptr, 0},
        {"just long enough", {0, 10, 0}, {0, -1, 0}, 6.6f, all, true, "Volume", 6.5f},
        {"direction need not be unit length", {0, 10, 0}, {0, -4, 0}, 20, all, false, "Floor", 10.0f},
        {"mask of the floor only",
         {0, 10, 0},
         {0, -1, 0},
         20,
         LayerMask::GetMask({"Track"}),
         true,
         "Floor",
         10.0f},
        {"mask without either",
         {0, 10, 0},
         {0, -1, 0},
         20,
         LayerMask::GetMask({"Default", "Npc"}),
         true,
         nullptr,
         0},
        {"sideways onto the body", {0, 2, 0}, {1, 0, 0}, 20, all, true, "Ball", 4.5f},
        {"body masked out", {0, 2, 0}, {1, 0, 0}, 20, ~LayerMask::Of(TestLayers::Npc), true, nullptr, 0},
        {"zero direction", {0, 10, 0}, {0, 0, 0}, 20, all, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, hit, c.triggers);
        ASSERT_EQ(got, c.expected != nullptr) << c.name;
        if (!got) continue;
        EXPECT_EQ(hit.collider->name(), c.expected) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        // The distance counts in world units whatever the direction's length: {0, -4, 0} must
        // still give 10 to the floor, not 2.5.
        const Vec3 point = c.origin + c.direction.Normalized() * c.distance;
        EXPECT_NEAR(Distance(hit.point, point), 0.0f, 1e-3f) << c.name;
        // Exactly opposite to the ray, because every row meets its surface head on; the sideways
        // ray runs through the ball's centre.
        EXPECT_NEAR(Dot(hit.normal, c.direction.Normalized()), -1.0f, 1e-3f) << c.name;
    }
}

TEST_F(RaycastTest, HitNamesTheBodyAndDefaultMaskSkipsIgnoreRaycast) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 2, 0}, {1, 0, 0}, 20, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.rigidbody, ball.Get());
    EXPECT_EQ(hit.transform(), &ball->transform());

    ball->gameObject().layer = Layers::IgnoreRaycast;
    EXPECT_FALSE(Physics::Raycast({0, 2, 0}, {1, 0, 0}));
}

TEST_F(RaycastTest, RaySeesCollidersMovedSinceTheLastStep) {
    // No step follows these moves, so stale poses would show as 10 and 4.5. The floor's top is now
    // at y -2, giving 12, and the ball's near side at x 7.5.
    floor->transform().SetPosition({0, -2.5f, 0});
    ball->transform().SetPosition({8, 2, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, LayerMask::Of(TestLayers::Track), hit));
    EXPECT_NEAR(hit.distance, 12.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 2, 0}, {1, 0, 0}, 20, LayerMask::Of(TestLayers::Npc), hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}
