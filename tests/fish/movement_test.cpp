#include "fish/movement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fish/waypoint.h"
#include "platform/core/objects.h"
#include "platform/random/random.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Reads the game clock inside the physics step, where the patroller reads it.
class StepClock : public Component {
  public:
    float lastStepTime = -1.0f;
    void FixedUpdate() override { lastStepTime = Time::time(); }
};

class MovementTest : public EngineTest {
  protected:
    Ref<Waypoint> MakeChain(const std::vector<Vec3>& points) {
        auto chain = GameObject::Create("Chain");
        for (const Vec3& p : points)
            GameObject::Create("Point", &chain->transform())->transform().SetPosition(p);
        return chain->AddComponent<Waypoint>();
    }
    Ref<Movement> MakePatroller(Vec3 at, const Ref<Waypoint>& chain, float speed) {
        auto mover = GameObject::Create("Patroller")->AddComponent<Movement>();
        mover->transform().SetPosition(at);
        mover->wayPoint = chain;
        mover->speed = speed;
        return mover;
    }
};

}  // namespace

TEST_F(MovementTest, WaypointAppendsItsChildrenInOrderAfterThePointsTheSceneSet) {
    auto first = GameObject::Create("SetInScene");
    auto chain = MakeChain({{1, 0, 0}, {2, 0, 0}});
    chain->points.push_back(first);
    Frames(1);
    ASSERT_EQ(chain->points.size(), 3u);
    EXPECT_EQ(chain->pCount(), 2);
    EXPECT_TRUE(chain->points[0].Is(first));
    EXPECT_FLOAT_EQ(chain->points[1]->transform().position().x, 1.0f);
    EXPECT_FLOAT_EQ(chain->points[2]->transform().position().x, 2.0f);
}

TEST_F(MovementTest, ASequencePatrollerVisitsThePointsInOrderAndWraps) {
    const std::vector<Vec3> corners{{0, 0, 0}, {3, 0, 0}, {3, 0, 2}};
    auto mover = MakePatroller(corners[0], MakeChain(corners), 5.0f);
    mover->sequence = true;
    std::vector<int> visits{mover->currentPoint()};
    for (int step = 0; step < 400 && visits.size() < 8; ++step) {
        const Vec3 before = mover->transform().position();
        Frames(1);
        if (mover->currentPoint() != visits.back()) {
            // Switched on arrival: within the switching distance of the point it had been heading for.
            EXPECT_LE(Distance(before, corners[visits.back()]), 0.2f);
            visits.push_back(mover->currentPoint());
        }
    }
    EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1}));
}

struct SwitchCase {
    float distance;
    float changePointDistance;
    int pointAfterOneStep;
};

class MovementSwitchTest : public MovementTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(MovementSwitchTest, SwitchesOnlyWithinTheArrivalDistance) {
    const SwitchCase& c = GetParam();
    auto mover = MakePatroller({0, 0, 0}, MakeChain({{c.distance, 0, 0}, {0, 0, 9}}), 0.0f);
    mover->sequence = true;
    mover->changePointDistance = c.changePointDistance;
    Frames(1);
    EXPECT_EQ(mover->currentPoint(), c.pointAfterOneStep);
    EXPECT_FLOAT_EQ(mover->distanceWaypoint(), c.distance);
}

INSTANTIATE_TEST_SUITE_P(Cases, MovementSwitchTest,
                         ::testing::Values(SwitchCase{0.2f, 0.2f, 1}, SwitchCase{0.2001f, 0.2f, 0},
                                           SwitchCase{0.0f, 0.2f, 1}, SwitchCase{1.0f, 1.0f, 1},
                                           SwitchCase{1.01f, 1.0f, 0}));

TEST_F(MovementTest, ARandomPatrollerThatPicksItsOwnPointPicksAgainAtTheNextStep) {
    // A seed whose first two picks out of two points are point 0, the one it stands on.
    uint64_t seed = 1;
    for (;; ++seed) {
        Random::InitState(seed);
        if (Random::Range(0, 2) == 0 && Random::Range(0, 2) == 0) break;
    }
    Random::InitState(seed);
    std::vector<int> picks;
    do picks.push_back(Random::Range(0, 2));
    while (picks.back() == 0);
    const uint32_t drawAfterPicks = Random::NextBits();

    Random::InitState(seed);
    const Vec3 home{0, 0, 0}, away{0, 0, 5};
    auto mover = MakePatroller(home, MakeChain({home, away}), 1.0f);
    mover->random = true;
    for (size_t step = 0; step < picks.size(); ++step) {
        EXPECT_EQ(mover->transform().position(), home) << "step " << step;
        Frames(1);
        EXPECT_EQ(mover->randomPointIndex(), picks[step]) << "step " << step;
        EXPECT_EQ(mover->currentPoint(), picks[step]);
    }
    // Off towards the other point, with no more picks on the way.
    EXPECT_FLOAT_EQ(mover->transform().position().z, 0.02f);
    Frames(10);
    EXPECT_EQ(mover->currentPoint(), 1);
    EXPECT_EQ(Random::NextBits(), drawAfterPicks);
}

TEST_F(MovementTest, WithNeitherModeItHeadsForItsPointAndStaysThere) {
    const Vec3 target{2, 0, 0};
    auto mover = MakePatroller({0, 0, 0}, MakeChain({target, {5, 0, 5}}), 5.0f);
    Frames(40);  // 0.1 a step: there after 20 steps
    EXPECT_EQ(mover->transform().position(), target);
    EXPECT_EQ(mover->currentPoint(), 0);
}

TEST_F(MovementTest, NeverOvershootsItsPointAndKeepsItsHeadingOnceThere) {
    Frames(3000);  // 60 s of game time: up to 30 degrees of turn a step
    const Vec3 target{1.0f, 0, 0};
    auto mover = MakePatroller({0, 0, 0}, MakeChain({target}), 30.0f);  // 0.6 a step
    Frames(2);                                                          // 0.6, then the 0.4 left
    EXPECT_EQ(mover->transform().position(), target);
    const Quat arrived = mover->transform().rotation();
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), arrived), 30.0f, 0.05f);
    // Standing on its point it has nowhere to face, so it keeps the heading it arrived with.
    Frames(20);
    EXPECT_EQ(mover->transform().position(), target);
    EXPECT_EQ(mover->transform().rotation(), arrived);
}

TEST_F(MovementTest, WithoutAChainItStaysPut) {
    auto mover = MakePatroller({1, 2, 3}, {}, 5.0f);
    mover->sequence = true;
    Frames(10);
    EXPECT_EQ(mover->transform().position(), (Vec3{1, 2, 3}));
}

struct TurnCase {
    float startSeconds;  // game time when the patroller appears
    float smoothRotationSpeed;
};

class MovementTurnTest : public MovementTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(MovementTurnTest, TurnsAtMostTheGameTimeTimesTheTurnFactorPerStep) {
    const TurnCase& c = GetParam();
    Frames(static_cast<int>(c.startSeconds / 0.02f + 0.5f));
    auto clock = GameObject::Create("Clock")->AddComponent<StepClock>();
    // Facing +z, its point a quarter turn to the right; speed 0 so only the turn shows.
    auto mover = MakePatroller({0, 0, 0}, MakeChain({{10, 0, 0}}), 0.0f);
    mover->smoothRotationSpeed = c.smoothRotationSpeed;
    Frames(1);
    const float allowed = clock->lastStepTime * c.smoothRotationSpeed;
    const float turned = Quat::Angle(Quat::Identity(), mover->transform().rotation());
    EXPECT_NEAR(turned, std::min(allowed, 90.0f), 0.05f) << "at " << clock->lastStepTime << " s";
}

// Slow at start-up (about 1 degree a step at 2 s), 30 degrees at 60 s, a whole quarter turn at once
// later on.
INSTANTIATE_TEST_SUITE_P(Cases, MovementTurnTest,
                         ::testing::Values(TurnCase{2.0f, 0.5f}, TurnCase{0.0f, 0.5f}, TurnCase{60.0f, 0.5f},
                                           TurnCase{200.0f, 0.5f}, TurnCase{10.0f, 2.0f}));
