/*
 * Drives a camera rig the way the game does, through player events on a shared hub, then runs 0.02
 * s steps and reads the rig's transforms. Three nested nodes carry separate motions: the outer one
 * follows the player's point and tangent, the root moves out and in with size and body state, and
 * the innermost shakes. A point event only sets the target; the following happens in the frames
 * after it, and only while the rig is started. The hub outlives a rig, so several tests destroy
 * one rig and build another to show that leftovers do no harm.
 */
#include <gtest/gtest.h>

#include <memory>

#include "camera/camera_rig_builder.h"
#include "camera/kx_camera_controller.h"
#include "config/game_config.h"
#include "kit/events/event_manager.h"
#include "platform/core/objects.h"
#include "platform/render_model/camera.h"
#include "support/engine_fixture.h"

using namespace engine;
using Kelvo::Events::EventManager;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Each test gets a new config from SetUp, so the speeds a test changes do not reach the next one.
// The Solid and Voxel multipliers and times differ on purpose: a rig that read the wrong pair
// would miss the expected offset.
class CameraTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        config = std::make_shared<GameConfig>();
        config->CameraMovementSpeed = 50.0f;  // x 0.02 s: lands on the point every step
        config->CameraRotationSpeed = 50.0f;
        config->CameraRootMultiplierOnScale = 0.8f;
        config->CameraRootMultiplierInVoxelState = 0.5f;
        config->CameraTransitionTimeInSolidState = 0.4f;
        config->CameraTransitionTimeInVoxelState = 0.3f;
    }
    // A rig whose first frame (its own load, then moving) has run.
    Ref<KxCameraController> Rig() {
        // A test that has to see the state before the first load calls Build itself, since the
        // frame run here already performs that load.
        auto rig = CameraRigBuilder::Build(config);
        Frames(1);
        return rig;
    }
    static Transform& Moving(const Ref<KxCameraController>& rig) {
        return rig->_cameraMovingObject->transform();
    }
    static Transform& Root(const Ref<KxCameraController>& rig) { return rig->_cameraRoot->transform(); }
    static Transform& Shake(const Ref<KxCameraController>& rig) {
        return rig->_cameraShakeTransform->transform();
    }

    std::shared_ptr<GameConfig> config;
};

}  // namespace

// The nesting lets the motions add up: a shake offsets the camera locally without disturbing the
// root's offset or the followed position.
TEST_F(CameraTest, RigHasTheCameraUnderTheShakeNode) {
    auto rig = CameraRigBuilder::Build(config);
    auto camera = CameraRigBuilder::CameraOf(*rig);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->transform().parent(), &Shake(rig));
    EXPECT_EQ(Shake(rig).parent(), &Root(rig));
    EXPECT_EQ(Root(rig).parent(), &Moving(rig));
    EXPECT_TRUE(Camera::main().Is(camera));
}

TEST_F(CameraTest, ClosesItsShareOfTheDistanceEachStep) {
    struct Case {
        float speed, firstStep;
    };
    // The share is speed x 0.02, held between 0 and 1: 100 gives 2, cut to 1, so the rig does not
    // overshoot, and -10 gives 0, so it does not back away.
    const Case cases[] = {{50.0f, 1.0f}, {100.0f, 1.0f}, {25.0f, 0.5f}, {0.0f, 0.0f}, {-10.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        config->CameraMovementSpeed = c.speed;
        auto rig = Rig();
        EventManager::DoFirePlayerPointUpdateEvent(EvalPoint({0, 0, 10}, {0, 0, 1}));
        Frames(1);
        ExpectNear(Moving(rig).position(), {0, 0, 10 * c.firstStep});
        Frames(1);
        float remaining = 1.0f - c.firstStep;
        // What is left shrinks by the same factor each step. At speed 25 half remains after one
        // step and a quarter after two, so the rig stands at 7.5 of 10.
        ExpectNear(Moving(rig).position(), {0, 0, 10 * (1.0f - remaining * remaining)});
        Destroy(rig->gameObject());
    }
}

TEST_F(CameraTest, TurnsTowardsTheTangentAndKeepsItsHeadingOnAZeroTangent) {
    config->CameraRotationSpeed = 25.0f;  // half way per step
    auto rig = Rig();
    EventManager::DoFirePlayerPointUpdateEvent(EvalPoint({0, 0, 0}, {1, 0, 0}));
    Frames(1);
    EXPECT_NEAR(Moving(rig).eulerAngles().y, 45.0f, 0.01f);
    // Halving the angle never quite reaches 90 degrees, but 21 steps in all leave far less than
    // the 0.01 tolerance.
    Frames(20);
    EXPECT_NEAR(Moving(rig).eulerAngles().y, 90.0f, 0.01f);

    // The end of the path (and before any point): moves, but does not turn.
    EventManager::DoFirePlayerPointUpdateEvent(EvalPoint({2, 0, 5}, {0, 0, 0.000001f}));
    Frames(1);
    ExpectNear(Moving(rig).position(), {2, 0, 5});
    EXPECT_NEAR(Moving(rig).eulerAngles().y, 90.0f, 0.01f);
}

TEST_F(CameraTest, LoadSnapsTheRigAndResetsRootAndShake) {
    auto rig = CameraRigBuilder::Build(config, {0, 7, -9}, {30, 0, 0});
    Moving(rig).SetPositionAndRotation({3, 3, 3}, Quat::Euler(0, 40, 0));
    Frames(1);  // its own load, before any point arrived: the origin, facing forward
    ExpectNear(Moving(rig).position(), Vec3::Zero());
    EXPECT_EQ(Moving(rig).rotation(), Quat::Identity());

    config->CameraMovementSpeed = 1.0f;  // lagging far behind
    // At speed 1 the next frame covers only 2% of the way, so the exact position checked after
    // LoadGame can only come from the snap.
    EventManager::DoFirePlayerPointUpdateEvent(EvalPoint({1, 0, 20}, {0, 0, -1}));
    Frames(1);
    Root(rig).SetLocalPosition({0, 20, -30});
    Shake(rig).SetLocalPosition({0.3f, 0, 0});
    // No frame runs between this call and the checks: the load must place all three nodes at once.
    rig->LoadGame();
    ExpectNear(Moving(rig).position(), {1, 0, 20});
    EXPECT_NEAR(Moving(rig).eulerAngles().y, 180.0f, 0.01f);
    ExpectNear(Root(rig).localPosition(), {0, 7, -9});
    EXPECT_LT(Quat::Angle(Root(rig).localRotation(), Quat::Euler(30, 0, 0)), 0.01f);
    EXPECT_EQ(Shake(rig).localPosition(), Vec3::Zero());
}

TEST_F(CameraTest, StopsOnCompleteOrFailAndAfterInitializeUntilStarted) {
    auto rig = Rig();
    rig->Initialize();
    EventManager::DoFirePlayerPointUpdateEvent(EvalPoint({0, 0, 4}, {0, 0, 1}));
    Frames(1);
    ExpectNear(Moving(rig).position(), Vec3::Zero());
    // The point fired while the rig was stopped is not lost; the first frame after the start moves
    // to it.
    rig->StartGame();
    Frames(1);
    ExpectNear(Moving(rig).position(), {0, 0, 4});

    for (auto stop : {&KxCameraController::CompleteGame, &KxCameraController::FailGame}) {
        // Without this restart the rig would still be stopped by the previous pass, and FailGame
        // would pass without doing anything.
        rig->StartGame();
        ((*rig).*stop)();
        Vec3 before = Moving(rig).position();
        EventManager::DoFirePlayerPointUpdateEvent(EvalPoint(before + Vec3{0, 0, 5}, {0, 0, 1}));
        Frames(2);
        ExpectNear(Moving(rig).position(), before);
    }
}

// The root moves to its rest offset scaled by the player's size: in Solid never closer than the
// rest offset, in Voxel further out by the multiplier. A state change alone does not move it.
TEST_F(CameraTest, RootFollowsSizeAndBodyState) {
    struct Case {
        KxPlayerState state;
        float size, factor, seconds;
    };
    // Solid multiplies size by 0.8 but not below 1: size 1 gives 0.8, raised to 1, and size 2
    // gives 1.6. Voxel at size 1 gives 1 + 0.5.
    const Case cases[] = {
        {KxPlayerState::Solid, 1.0f, 1.0f, 0.4f},
        {KxPlayerState::Solid, 2.0f, 1.6f, 0.4f},
        {KxPlayerState::Voxel, 1.0f, 1.5f, 0.3f},
    };
    const Vec3 rest = CameraRigBuilder::kRestOffset;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        auto rig = Rig();  // loaded: Solid
        EventManager::DoFirePlayerStateChangeEvent(c.state);
        Frames(3);
        ExpectNear(Root(rig).localPosition(), rest);
        EventManager::DoFirePlayerScaleUpdateEvent(c.size);
        // Adding 0.5 rounds to the nearest step, so a quotient just under 15 is not cut to 14.
        int steps = static_cast<int>(c.seconds / 0.02f + 0.5f);
        Frames(steps / 2);
        if (c.factor > 1.0f) {
            EXPECT_LT(Root(rig).localPosition().y, rest.y * c.factor - 0.01f);  // still on its way
        }
        // The two extra steps cover the half step lost when 15 is halved (7 + 9 = 16) and leave a
        // margin past the end.
        Frames(steps / 2 + 2);
        ExpectNear(Root(rig).localPosition(), rest * c.factor);
        Destroy(rig->gameObject());
        Frames(1);
    }
}

// Handlers of rigs from earlier scenes stay on the hub; they must not stop the live rig's.
TEST_F(CameraTest, AnEarlierScenesRigDoesNotBlockTheLiveOne) {
    auto old = Rig();
    Destroy(old->gameObject());
    Frames(1);
    auto rig = Rig();
    EventManager::DoFirePlayerStateChangeEvent(KxPlayerState::Voxel);
    EXPECT_NO_THROW(EventManager::DoFirePlayerScaleUpdateEvent(1.0f));
    EXPECT_NO_THROW(EventManager::DoFireShakeCameraEvent());
    Frames(30);
    ExpectNear(Root(rig).localPosition(), CameraRigBuilder::kRestOffset * 1.5f);
}

TEST_F(CameraTest, ShakeEndsAtRestAndASecondShakeStartsOver) {
    auto rig = Rig();
    EventManager::DoFireShakeCameraEvent();
    Frames(10);  // 0.2 s in
    EXPECT_GT(Shake(rig).localPosition().Magnitude(), 0.0f);
    Frames(20);
    EXPECT_EQ(Shake(rig).localPosition(), Vec3::Zero());

    EventManager::DoFireShakeCameraEvent();
    Frames(15);                              // 0.3 s into the first
    EventManager::DoFireShakeCameraEvent();  // kills it, without its reset
    Frames(13);                              // past the end of the first
    // 28 frames after the first shake but only 13 after the second: had the second event been
    // ignored, the node would be at rest by now.
    EXPECT_GT(Shake(rig).localPosition().Magnitude(), 0.0f);
    Frames(15);
    EXPECT_EQ(Shake(rig).localPosition(), Vec3::Zero());
}
