// The racer's per-step update: ramps, path sampling, steering, heading clamp, inversion, the fall
// test, the run-out and the body states.
#include "racers/kx_base_character_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/time.h"
#include "racer_rig.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// A concrete racer for the tests: it records what the base asks of it and opens the protected
// operations.
class TestRacer : public KxBaseCharacterController {
  public:
    int falls = 0;
    bool fallAnswer = true;
    int finals = 0;
    int64_t finalAtUs = -1;
    int scales = 0;

    bool FallDown() override {
        ++falls;
        return fallAnswer;
    }
    void CollidedWithHurdle() override {}
    void ApplyPlayerScale() override { ++scales; }
    void FinalPointReached() override {
        ++finals;
        finalAtUs = Time::timeUs();
    }

    void FillPath(float distancePerSecond) {
        auto data = Kelvo::Events::EventManager::DoFireGetCurrentPlatformDataEvent();
        std::vector<Vec3> points;
        for (Vec2 p : *data.Path) points.push_back({p.x, 0.0f, p.y});
        _interpolationTable->InitializePoints(points);
        _PlayerDistancePerSecond = distancePerSecond;
        CalculateInterpolationSpeed();
    }

    using KxBaseCharacterController::Collapsed;
    using KxBaseCharacterController::FinishLineReached;
    using KxBaseCharacterController::PlayerDrag;
    using KxBaseCharacterController::TransitionToSolid;
    using KxBaseCharacterController::TransitionToVoxels;
    float progress() const { return _InterpolationValue; }
    void SetProgress(float v) { _InterpolationValue = v; }
    float acceleration() const { return _Acceleration; }
    float boost() const { return _BoostMultiplier; }
    float speed() const { return _InterpolationSpeed; }
    bool stopped() const { return _StopMovement; }
    EvalPoint followPoint() const { return _currentEvaluation; }
};

class RacerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        racer_rig::StraightPathOnHub(100.0f);
        scene = racer_rig::BuildSceneParts();
    }
    // Builds, loads and starts a racer at `progress`; one frame passes between load and start so
    // that the body stands where the load placed it, as it does after the menu's play control.
    racer_rig::Rig<TestRacer> Start(float progress = 0.0f, bool ground = true,
                                    float distancePerSecond = 10.0f) {
        if (ground) racer_rig::Ground(-10.0f, 200.0f);
        auto rig = racer_rig::BuildRacer<TestRacer>(cfg, scene);
        rig.racer->Initialize();
        rig.racer->LoadGame(true);
        rig.racer->FillPath(distancePerSecond);
        rig.racer->SetProgress(progress);
        Frames(1);
        rig.racer->StartGame();
        return rig;
    }

    std::shared_ptr<GameConfig> cfg = racer_rig::Tuning();
    racer_rig::SceneParts scene;
};

}  // namespace

TEST_F(RacerTest, SpeedComesFromThePathLengthOnTheHub) {
    auto rig = Start();
    EXPECT_FLOAT_EQ(rig.racer->speed(), 0.1f);  // 10 units per second over 100 units
}

TEST_F(RacerTest, TheAccelerationRampRunsBeforeTheProgress) {
    cfg->PlayerInitialAcceleration = 0.0f;
    auto rig = Start();
    Frames(1);
    const float dt = 0.02f;
    EXPECT_FLOAT_EQ(rig.racer->acceleration(), 2.0f * dt);
    EXPECT_FLOAT_EQ(rig.racer->progress(), 0.1f * dt * (2.0f * dt));
    Frames(23);
    EXPECT_LT(rig.racer->acceleration(), 1.0f);
    Frames(1);  // 0.5 s of steps
    EXPECT_FLOAT_EQ(rig.racer->acceleration(), 1.0f);
    Frames(5);
    EXPECT_EQ(rig.racer->acceleration(), 1.0f);
}

TEST_F(RacerTest, DragsMoveTheOffsetAndStopExactlyAtTheBounds) {
    struct Case {
        float drag;
        float expected;
    };
    for (Case c : {Case{1.5f, 1.5f}, Case{5.0f, 2.0f}, Case{-7.0f, -2.0f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.drag);
        auto rig = Start();
        rig.racer->PlayerDrag({c.drag, 9.0f, 9.0f});  // y and z are not read
        EXPECT_EQ(rig.racer->RightPosition(), c.expected);
        Engine::Reset();
        scene = racer_rig::BuildSceneParts();
    }
}

TEST_F(RacerTest, TheBodyAimsAtTheFullOffsetAndTheCameraAtThreeQuarters) {
    auto rig = Start(0.1f);
    rig.racer->PlayerDrag({2.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_NEAR(rig.body->position().x, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(rig.racer->followPoint().Point.x, 1.5f);
    EXPECT_NEAR(rig.racer->followPoint().Point.z, 100.0f * rig.racer->progress(), 1e-3f);
    EXPECT_EQ(rig.racer->followPoint().Tangent(), Vec3(0, 0, 1));
}

TEST_F(RacerTest, ALeanIsClampedToTheMaximumAndGoneAfterOneStep) {
    struct Case {
        float drag;
        float yaw;  // read back in [0, 360)
    };
    for (Case c : {Case{4.0f, 30.0f}, Case{-4.0f, 330.0f}, Case{0.5f, 25.0f}}) {
        SCOPED_TRACE(c.drag);
        auto rig = Start(0.1f);
        rig.racer->PlayerDrag({c.drag, 0.0f, 0.0f});
        Frames(1);
        EXPECT_NEAR(rig.body->rotation().EulerAngles().y, c.yaw, 1e-2f);
        EXPECT_EQ(rig.racer->DragRotationDelta(), 0.0f);
        Frames(1);  // no drag: the heading is the path's again
        EXPECT_NEAR(Quat::Angle(rig.body->rotation(), Quat::Identity()), 0.0f, 1e-2f);
        Engine::Reset();
        scene = racer_rig::BuildSceneParts();
    }
}

TEST_F(RacerTest, InvertedSteeringSettlesAtTheMirroredTargetAsFastAsUninvertedSteeringReachesIt) {
    // Follow rates k = PlayerMovementSpeed x 0.02 per step: the full follow, half, the game's
    // tuning (10, k = 0.2) and a slow one.
    constexpr float kTolerance = 1e-3f;
    // Steps until the body is within the tolerance of `goal` after a drag to offset 2, and where it
    // stands a while later.
    struct Settling {
        int steps = -1;
        float x = 0.0f;
    };
    auto settle = [&](bool inverted, float goal) {
        auto rig = Start(0.1f, true, 1.0f);
        scene.steering->inverted = inverted;
        rig.racer->PlayerDrag({2.0f, 0.0f, 0.0f});
        Settling s;
        for (int step = 1; step <= 400 && s.steps < 0; ++step) {
            Frames(1);
            if (std::fabs(rig.body->position().x - goal) < kTolerance) s.steps = step;
        }
        Frames(20);
        s.x = rig.body->position().x;
        Engine::Reset();
        scene = racer_rig::BuildSceneParts();
        return s;
    };
    for (float movementSpeed : {50.0f, 25.0f, 10.0f, 2.5f}) {
        SCOPED_TRACE(movementSpeed);
        cfg->PlayerMovementSpeed = movementSpeed;
        const Settling plain = settle(false, 2.0f);
        const Settling mirrored = settle(true, -2.0f);
        ASSERT_GT(plain.steps, 0);
        EXPECT_EQ(mirrored.steps, plain.steps);
        EXPECT_NEAR(mirrored.x, -2.0f, kTolerance);
        EXPECT_NEAR(plain.x, 2.0f, kTolerance);
    }
}

TEST_F(RacerTest, WithoutASteeringStateTheStepFailsBeforeTheBodyMoves) {
    auto rig = Start(0.1f);
    Destroy(scene.steering->gameObject());
    Frames(1);  // gone at the end of this frame
    const float z = rig.body->position().z;
    Frames(2);
    EXPECT_EQ(rig.body->position().z, z);
    EXPECT_GE(log.CountContaining("SteeringState"), 1);
}

TEST_F(RacerTest, OnlyAHeightStrictlyBelowTheLimitAsksWhetherTheRacerFalls) {
    struct Case {
        float height;
        int steps;
        int falls;
    };
    // At exactly -0.1 the first step leaves the height to physics; just below, every step asks
    // (the racer answers that it falls, so it keeps dropping).
    for (Case c : {Case{-0.1f, 1, 0}, Case{-0.1001f, 3, 3}}) {
        SCOPED_TRACE(c.height);
        auto rig = Start(0.1f, false);
        rig.movingTransform().SetPosition({0.0f, c.height, 10.0f});
        Frames(c.steps);
        EXPECT_EQ(rig.racer->falls, c.falls);
        Engine::Reset();
        scene = racer_rig::BuildSceneParts();
    }
}

TEST_F(RacerTest, AFallingAnswerKeepsTheHeightAndANegativeOnePutsTheBodyBackOnZero) {
    for (bool falling : {true, false}) {
        SCOPED_TRACE(falling);
        auto rig = Start(0.1f, false);
        rig.racer->fallAnswer = falling;
        rig.body->SetUseGravity(false);
        rig.body->SetVelocity(Vec3::Zero());  // body moves keep the velocity; start from rest
        rig.movingTransform().SetPosition({0.0f, -1.0f, 10.0f});
        Frames(2);
        EXPECT_NEAR(rig.body->position().y, falling ? -1.0f : 0.0f, 1e-4f);
        Engine::Reset();
        scene = racer_rig::BuildSceneParts();
    }
}

TEST_F(RacerTest, CrossingTheEndSamplesTheLastPointStopsAndReportsTheFinalPointHalfASecondLater) {
    auto rig = Start(0.993f, true, 25.0f);  // one step adds 0.005
    Frames(1);
    const Vec3 beforeCrossing = rig.movingTransform().position();
    Frames(1);  // 0.998 -> 1.003
    const int64_t crossedAt = Time::timeUs();
    EXPECT_EQ(rig.racer->progress(), 1.2f);
    EXPECT_TRUE(rig.racer->stopped());
    EXPECT_EQ(rig.racer->followPoint().Tangent(), Vec3::Zero());
    EXPECT_NEAR(rig.racer->followPoint().Point.z, 100.0f, 1e-4f);

    rig.racer->FinishLineReached();  // a second call does nothing
    Frames(24);
    EXPECT_EQ(rig.racer->finals, 0);
    EXPECT_EQ(rig.racer->progress(), 1.2f);  // later steps do nothing
    Frames(1);
    EXPECT_EQ(rig.racer->finals, 1);
    EXPECT_EQ(rig.racer->finalAtUs - crossedAt, 500000);
    Frames(30);
    EXPECT_EQ(rig.racer->finals, 1);
    // The glide: 6 units on along the heading, turned half round on the way.
    EXPECT_NEAR(rig.movingTransform().position().z, beforeCrossing.z + 6.0f, 0.05f);
    EXPECT_NEAR(rig.movingTransform().eulerAngles().y, 180.0f, 0.5f);
}

TEST_F(RacerTest, RaisedTheBoostClimbsToItsTargetAndTheSurgeDecaysWithinItsBounds) {
    auto rig = Start(0.1f);
    rig.racer->TransitionToVoxels();
    EXPECT_EQ(rig.racer->PlayerState(), KxPlayerState::Voxel);
    EXPECT_EQ(rig.racer->BoostPositionDelta(), 3.0f);
    EXPECT_FALSE(rig.body->useGravity());
    EXPECT_TRUE(HasConstraint(rig.body->constraints(), RigidbodyConstraints::FreezePositionY));
    Frames(1);
    EXPECT_FLOAT_EQ(rig.racer->boost(), 1.04f);  // at the acceleration rate, 2 per second
    EXPECT_FLOAT_EQ(rig.racer->BoostPositionDelta(), 3.0f - 0.02f);
    Frames(30);
    EXPECT_EQ(rig.racer->boost(), 2.0f);
    EXPECT_NEAR(rig.visuals->localPosition().y, 2.0f, 1e-5f);  // raised to the fly height in 0.2 s

    rig.racer->TransitionToSolid(false);
    EXPECT_EQ(rig.visuals->localPosition().y, 0.0f);  // at once
    EXPECT_EQ(rig.racer->BoostPositionDelta(), 0.0f);
    Frames(1);
    EXPECT_EQ(rig.racer->boost(), 1.0f);
    EXPECT_EQ(rig.racer->BoostPositionDelta(), 0.0f);  // never below 0
    EXPECT_TRUE(rig.body->useGravity());
}

TEST_F(RacerTest, TheSurgeCarriesTheBodyAlongItsHeadingButNotTheCamerasPoint) {
    auto rig = Start(0.1f);
    rig.racer->TransitionToVoxels();
    Frames(1);
    const float p = 100.0f * rig.racer->progress();
    const float surge = rig.racer->BoostPositionDelta();
    EXPECT_NEAR(rig.body->position().z, p + surge, 1e-3f);
    EXPECT_NEAR(rig.racer->followPoint().Point.z, p, 1e-3f);
}

TEST_F(RacerTest, ALoadPutsARacerBackOnTheGroundStoppedAndVisible) {
    cfg->PlayerInitialAcceleration = 0.25f;
    auto rig = Start(0.1f);
    rig.racer->TransitionToVoxels();
    Frames(5);
    rig.racer->Collapsed();
    EXPECT_FALSE(rig.character->activeSelf());
    EXPECT_FALSE(rig.bodyCollider->enabled());
    EXPECT_FALSE(rig.racer->CanCollect());

    const int scalesBefore = rig.racer->scales;
    rig.racer->LoadGame(false);
    EXPECT_TRUE(rig.character->activeSelf());
    EXPECT_TRUE(rig.bodyCollider->enabled());
    EXPECT_EQ(rig.racer->PlayerState(), KxPlayerState::Solid);
    EXPECT_EQ(rig.racer->boost(), 1.0f);
    EXPECT_EQ(rig.racer->PlayerBoostSpeed(), 1.0f);
    EXPECT_EQ(rig.racer->acceleration(), 0.25f);
    EXPECT_EQ(rig.racer->BoostPositionDelta(), 0.0f);
    EXPECT_TRUE(rig.body->useGravity());
    EXPECT_EQ(rig.racer->scales, scalesBefore + 1);
    const float progress = rig.racer->progress();
    Frames(3);
    EXPECT_EQ(rig.racer->progress(), progress);  // stopped until started
    EXPECT_FALSE(rig.racer->CanCollect());
    rig.racer->StartGame();
    EXPECT_TRUE(rig.racer->CanCollect());
}
