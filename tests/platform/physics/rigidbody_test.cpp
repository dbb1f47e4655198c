/*
 * Runs bodies through fixed 20 ms physics steps and compares their positions, rotations and
 * velocities with values worked out by hand. A test sets up its bodies, gives them velocities,
 * forces or moves, and then steps, since a MovePosition shows only after the next step. The
 * expected numbers rest on that step length, so changing it would shift nearly all of them. The
 * last tests cover the poses kept for drawing between steps and the repeatability of a whole
 * scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// Moves its body forward along z by MovePosition every physics step, as the racers do.
struct ForwardMover : Component {
    float speed = 10.0f;
    void FixedUpdate() override {
        auto rb = GetComponent<Rigidbody>();
        // Starts from the current position, so the height stays whatever gravity and contacts have
        // made it. At speed 10 and 0.02 s per step this adds 0.2 along z.
        rb->MovePosition(rb->position() + Vec3{0, 0, speed * Time::fixedDeltaTime()});
    }
};

}  // namespace

TEST_F(PhysicsTest, FrozenRotationBallRestsOnABoxWithoutDriftingOrSinkingAndNeverSleeps) {
    Floor();
    auto ball = Ball("Ball", {0, 1.0f, 0});
    ball->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Steps(200);  // 4 s: long past the point where a sleeping body would stop responding
    EXPECT_NEAR(ball->position().y, 0.5f, 0.01f);
    EXPECT_NEAR(ball->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(ball->position().z, 0.0f, 1e-4f);
    EXPECT_EQ(ball->rotation(), Quat::Identity());
    EXPECT_EQ(ball->transform().position(), ball->position());

    // A change of 2 units per second moves the ball about 0.04 in one step; the bound of 0.03
    // leaves room for losses at the contact.
    ball->AddForce({0, 0, 2}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_GT(ball->position().z, 0.03f);
}

TEST_F(PhysicsTest, BallMovedAlongARowOfBoxesStaysOnThemAndFallsPastTheEnd) {
    // The centres lie at z 5, 15 and 25 and each box is 10 long, so they join without gaps from z
    // 0 to 30. Their tops are at y 0, which puts a resting ball at y 0.5.
    for (int i = 0; i < 3; ++i)
        StaticBox("Platform", {0, -0.5f, 5.0f + 10.0f * static_cast<float>(i)}, {4, 1, 10});
    auto ball = Ball("Ball", {0, 0.5f, 1.0f});
    ball->SetConstraints(RigidbodyConstraints::FreezeRotation);
    ball->gameObject().AddComponent<ForwardMover>();

    // Starts at -1 so that the first step past the edge makes it 0; a ball that never got there
    // fails the check for at least 0. From z 1 at 0.2 per step the edge is about 145 steps away,
    // well within the loop's 200.
    int stepsPastEnd = -1;
    for (int step = 0; step < 200 && ball->position().y > -0.1f; ++step) {
        Steps(1);
        const Vec3 p = ball->position();
        if (p.z < 30.0f) {
            ASSERT_GT(p.y, 0.45f) << "sank at z " << p.z;
            ASSERT_LT(p.y, 0.55f) << "lifted at z " << p.z;
        } else {
            ++stepsPastEnd;
        }
    }
    EXPECT_LT(ball->position().y, -0.1f);
    // Past the last box's edge the fall takes a fraction of a second, not a long hover.
    EXPECT_GE(stepsPastEnd, 0);
    EXPECT_LE(stepsPastEnd, 25);
}

TEST_F(PhysicsTest, MovePositionPlacesTheBodyAtTheNextStepAndKeepsItsVelocity) {
    auto ball = Ball("Ball", {0, 0, 0});
    ball->SetUseGravity(false);
    ball->SetVelocity({0, 0, 3});
    ball->MovePosition({5, 1, 0});
    EXPECT_EQ(ball->position(), Vec3(0, 0, 0));  // not before the step
    Steps(1);
    EXPECT_NEAR(ball->position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(ball->position().y, 1.0f, 1e-5f);
    // The move sets z to 0 and the velocity still acts in the same step: 3 * 0.02 = 0.06.
    EXPECT_NEAR(ball->position().z, 0.06f, 1e-5f);
    EXPECT_EQ(ball->velocity(), Vec3(0, 0, 3));
    EXPECT_EQ(ball->transform().position(), ball->position());

    const Quat turned = Quat::Euler(0, 90, 0);
    ball->MoveRotation(turned);
    Steps(1);
    EXPECT_LT(Quat::Angle(ball->rotation(), turned), 0.01f);
    EXPECT_LT(Quat::Angle(ball->transform().rotation(), turned), 0.01f);
    EXPECT_EQ(ball->velocity(), Vec3(0, 0, 3));
}

TEST_F(PhysicsTest, ForceModesChangeVelocityByMassOrNot) {
    struct Case {
        ForceMode mode;
        Vec3 expectedChange;
    };
    // A body of mass 2 given (0, -5, 15) for one 0.02 s step.
    const Case cases[] = {
        {ForceMode::Impulse, {0, -2.5f, 7.5f}},
        {ForceMode::VelocityChange, {0, -5, 15}},
        {ForceMode::Force, {0, -0.05f, 0.15f}},
        {ForceMode::Acceleration, {0, -0.1f, 0.3f}},
    };
    for (const Case& c : cases) {
        // Each row needs an empty scene, or the previous body would overlap the new one and their
        // contact would alter the velocity.
        Engine::Reset();
        auto body = Ball("Body", {0, 0, 0}, 0.5f, 2.0f);
        body->SetUseGravity(false);
        body->SetVelocity({1, 0, 0});
        body->AddForce({0, -5, 15}, c.mode);
        Steps(1);
        const Vec3 change = body->velocity() - Vec3{1, 0, 0};
        EXPECT_NEAR(change.x, c.expectedChange.x, 1e-5f) << static_cast<int>(c.mode);
        EXPECT_NEAR(change.y, c.expectedChange.y, 1e-5f) << static_cast<int>(c.mode);
        EXPECT_NEAR(change.z, c.expectedChange.z, 1e-5f) << static_cast<int>(c.mode);
    }
}

TEST_F(PhysicsTest, FreezingTheVerticalPositionStopsAFallAndReleasingItResumesIt) {
    auto ball = Ball("Ball", {0, 10, 0});
    Steps(10);
    ASSERT_LT(ball->velocity().y, -1.0f);
    ball->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    // Read before any step: setting the constraint itself clears the velocity along the frozen
    // axis.
    EXPECT_EQ(ball->velocity().y, 0.0f);
    const float frozenAt = ball->position().y;
    ball->SetVelocity({0, -4, 1});  // a frozen axis ignores a set velocity too
    Steps(20);
    EXPECT_EQ(ball->position().y, frozenAt);
    // The free axis keeps moving: 20 steps at 1 unit per second make about 0.4.
    EXPECT_GT(ball->position().z, 0.3f);

    ball->SetConstraints(RigidbodyConstraints::None);
    Steps(5);
    EXPECT_LT(ball->position().y, frozenAt);
}

TEST_F(PhysicsTest, GravitySwitchAndKinematicBodiesStayPut) {
    auto floating = Ball("Floating", {0, 5, 0});
    floating->SetUseGravity(false);
    auto kinematic = Ball("Kinematic", {3, 5, 0});
    kinematic->SetIsKinematic(true);
    Steps(20);
    EXPECT_EQ(floating->position(), Vec3(0, 5, 0));
    EXPECT_EQ(kinematic->position(), Vec3(3, 5, 0));
    floating->SetUseGravity(true);
    Steps(5);
    EXPECT_LT(floating->position().y, 5.0f);
}

TEST_F(PhysicsTest, KinematicBodyMovedByMovePositionPushesADynamicOne) {
    Floor();
    auto pusher = Ball("Pusher", {0, 0.5f, -2}, 0.5f);
    pusher->SetIsKinematic(true);
    auto ball = Ball("Ball", {0, 0.5f, 0});
    ball->SetConstraints(RigidbodyConstraints::FreezeRotation);
    // Fifty moves of 0.1 take the pusher from z -2 to 3. The two radii add up to 1, so it touches
    // the ball near z -1 and should then keep it about 1 ahead.
    for (int i = 0; i < 50; ++i) {
        pusher->MovePosition(pusher->position() + Vec3{0, 0, 0.1f});
        Steps(1);
    }
    EXPECT_NEAR(pusher->position().z, 3.0f, 1e-4f);
    EXPECT_GT(ball->position().z, 3.5f);  // kept ahead of the pusher
}

TEST_F(PhysicsTest, BodyMovedThroughItsTransformIsPlacedThereKeepingItsVelocity) {
    auto ball = Ball("Ball", {0, 0, 0});
    ball->SetUseGravity(false);
    ball->SetVelocity({0, 0, 5});
    Steps(3);
    ball->transform().SetPosition({10, 2, 0});
    Steps(1);
    EXPECT_NEAR(ball->position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(ball->position().y, 2.0f, 1e-5f);
    // The new z of 0 replaces the 0.3 reached so far, and one step at speed 5 adds 0.1.
    EXPECT_NEAR(ball->position().z, 0.1f, 1e-5f);
    EXPECT_EQ(ball->velocity(), Vec3(0, 0, 5));
}

TEST_F(PhysicsTest, KeepsPreviousAndCurrentPoseForDrawingBetweenSteps) {
    auto ball = Ball("Ball", {0, 0, 0});
    ball->SetUseGravity(false);
    ball->SetVelocity({0, 0, 5});
    Steps(1);
    EXPECT_EQ(ball->previousPosition(), Vec3(0, 0, 0));
    EXPECT_NEAR(ball->position().z, 0.1f, 1e-6f);
    Frames(1, 0.01f);  // half a step: no physics step runs
    EXPECT_FLOAT_EQ(Physics::InterpolationAlpha(), 0.5f);
    EXPECT_NEAR(ball->InterpolatedPosition(Physics::InterpolationAlpha()).z, 0.05f, 1e-6f);
    // The second half frame completes 20 ms, so a step runs and the old current pose becomes the
    // previous one.
    Frames(1, 0.01f);
    EXPECT_NEAR(ball->previousPosition().z, 0.1f, 1e-6f);
    EXPECT_NEAR(ball->position().z, 0.2f, 1e-6f);
}

TEST_F(PhysicsTest, SameSceneGivesTheSameResultEveryTime) {
    auto run = [] {
        // Without the reset the second run would add its bodies to those of the first.
        Engine::Reset();
        Floor();
        StaticBox("Wall", {0, 1, 4}, {6, 2, 0.5f});
        std::vector<Ref<Rigidbody>> balls;
        // Neighbours are 0.7 apart in x and 0.8 in y, about 1.06 between centres, so balls of
        // radius 0.5 start close but not overlapping.
        for (int i = 0; i < 5; ++i) {
            auto b =
                Ball("Ball", {static_cast<float>(i) * 0.7f - 1.4f, 1.0f + static_cast<float>(i) * 0.8f, 0});
            b->SetVelocity({0.3f * static_cast<float>(i), 0, 4});
            balls.push_back(b);
        }
        Steps(150);
        std::vector<float> state;
        for (auto& b : balls) {
            for (float v :
                 {b->position().x, b->position().y, b->position().z, b->rotation().x, b->rotation().w})
                state.push_back(v);
        }
        return state;
    };
    const auto first = run();
    EXPECT_EQ(run(), first);  // bit for bit
}
