/*
 * Runs three spinning components for a known game time and compares the angle reached with the one
 * worked out by hand. Varying the frame length separates turns scaled by time from turns added
 * once per frame. Angles are compared with a small tolerance because rounding builds up over the
 * frames.
 */
#include <gtest/gtest.h>

#include "fish/rotating.h"
#include "fish/rotation_obstacles.h"
#include "fish/rotator.h"
#include "platform/core/objects.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class SpinnerTest : public EngineTest {};

// Runs `seconds` of game time as whole frames of `frameSeconds`.
void RunFor(float seconds, float frameSeconds) {
    // Adding a half rounds to the nearest frame. Float division can land just under a whole
    // number, as 1.8 / 0.02 may just miss 90, and plain truncation would then drop a frame.
    const int frames = static_cast<int>(seconds / frameSeconds + 0.5f);
    for (int i = 0; i < frames; ++i) Engine::FrameSeconds(frameSeconds);
}

struct RotatorCase {
    float frameSeconds;
    float seconds;
    float yaw;  // expected, degrees in [0, 360)
};

class RotatorTest : public SpinnerTest, public ::testing::WithParamInterface<RotatorCase> {};

}  // namespace

// 360 degrees in 7.2 s is 50 degrees a second, so 1.8 s gives 90 at either frame length.
TEST_P(RotatorTest, TheDefaultSpeedTurnsOnceIn7Point2Seconds) {
    const RotatorCase& c = GetParam();
    auto spinner = GameObject::Create("Starfish")->AddComponent<Rotator>();
    RunFor(c.seconds, c.frameSeconds);
    const float yaw = spinner->transform().localEulerAngles().y;
    // A whole turn reads as 0 or just under 360.
    EXPECT_NEAR(std::min(std::abs(yaw - c.yaw), 360.0f - std::abs(yaw - c.yaw)), 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RotatorTest,
                         ::testing::Values(RotatorCase{0.02f, 1.8f, 90.0f}, RotatorCase{0.02f, 3.6f, 180.0f},
                                           RotatorCase{0.02f, 7.2f, 0.0f},
                                           RotatorCase{1.0f / 60.0f, 3.6f, 180.0f},
                                           RotatorCase{1.0f / 60.0f, 7.2f, 0.0f}));

TEST_F(SpinnerTest, TheRotatorTurnsAboutItsOwnTiltedAxis) {
    auto spinner = GameObject::Create("Shell")->AddComponent<Rotator>();
    spinner->transform().SetRotation(Quat::Euler(30.0f, 0.0f, 0.0f));
    const Vec3 axis = spinner->transform().up();
    RunFor(1.0f, 0.02f);
    // An unchanged up vector shows the turn is about the object's own up; a turn about world y
    // would swing it round. A spinner that never moved would pass this too, so the next check asks
    // for the 50 degrees of one second.
    EXPECT_NEAR(Distance(spinner->transform().up(), axis), 0.0f, 1e-5f);
    EXPECT_NEAR(Quat::Angle(spinner->transform().rotation(), Quat::Euler(30.0f, 0.0f, 0.0f)), 50.0f, 0.05f);
}

struct ObstacleCase {
    float frameSeconds;
    int frames;
    Vec3 perFrameSetting;  // xAngle, yAngle, zAngle
    // The total turn from the identity. Each case sets one axis and stays under 180 degrees,
    // beyond which the angle between two rotations would shrink again.
    float expectedDegrees;
};

class RotationObstaclesTest : public SpinnerTest, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(RotationObstaclesTest, XIsARatePerSecondWhileYAndZAreDegreesPerFrame) {
    const ObstacleCase& c = GetParam();
    auto obstacle = GameObject::Create("Coral")->AddComponent<RotationObstacles>();
    obstacle->xAngle = c.perFrameSetting.x;
    obstacle->yAngle = c.perFrameSetting.y;
    obstacle->zAngle = c.perFrameSetting.z;
    for (int i = 0; i < c.frames; ++i) Engine::FrameSeconds(c.frameSeconds);
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), obstacle->transform().rotation()), c.expectedDegrees, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RotationObstaclesTest,
                         ::testing::Values(
                             // yAngle 1: a degree a frame, so twice the frame rate turns twice as fast.
                             ObstacleCase{0.02f, 50, {0, 1, 0}, 50.0f},
                             ObstacleCase{0.01f, 100, {0, 1, 0}, 100.0f},
                             ObstacleCase{0.02f, 30, {0, 0, 2}, 60.0f},
                             // xAngle 90: 90 degrees a second at any frame rate.
                             ObstacleCase{0.02f, 50, {90, 0, 0}, 90.0f},
                             ObstacleCase{0.01f, 100, {90, 0, 0}, 90.0f}));

TEST_F(SpinnerTest, RotatingGrowsTheBodysYawAndKeepsItsTilt) {
    auto object = GameObject::Create("Propeller");
    object->transform().SetRotation(Quat::Euler(20.0f, 10.0f, 0.0f));
    auto body = object->AddComponent<Rigidbody>();
    // Kinematic, so forces such as gravity don't drive the body and the yaw measured comes from
    // the spin.
    body->SetIsKinematic(true);
    auto spin = object->AddComponent<Rotating>();
    // One frame per physics step: each frame's turn reaches the body at the next step.
    RunFor(1.02f, 0.02f);
    const Vec3 euler = object->transform().eulerAngles();
    EXPECT_NEAR(euler.x, 20.0f, 0.05f);
    // 51 frames ran, but the last one's turn is still waiting for a step, so 50 turns of 0.8
    // degrees have landed: 40 on top of the starting 10.
    EXPECT_NEAR(euler.y, 10.0f + 40.0f, 0.05f);
    EXPECT_NEAR(euler.z, 0.0f, 0.05f);
    EXPECT_NEAR(Quat::Angle(body->rotation(), object->transform().rotation()), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(spin->speed(), 40.0f);
}
