/*
 * Checks when a decorative fish swims, how fast and in which direction. The fixture creates an
 * object named MovingBody, tests place fish at known offsets from it, and the checks read dist(),
 * speed and the transform after stepping frames. Speed and reach are written after the component
 * is added but before the first frame, when the fish starts and draws its final speed.
 */
#include "fish/ai_fish_movement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/objects.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class AIFishMOvementTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Must exist before a fish's first frame, since the fish takes its target by this name.
        body = GameObject::Create("MovingBody");
    }
    Ref<AIFishMOvement> MakeFish(Vec3 at, float speed = 5.0f) {
        auto fish = GameObject::Create("DecorFish")->AddComponent<AIFishMOvement>();
        fish->transform().SetPosition(at);
        fish->speed = speed;
        return fish;
    }
    Ref<GameObject> body;
};

struct ReachCase {
    float distance;
    float reach;
    bool swims;
};

class AIFishReachTest : public AIFishMOvementTest, public ::testing::WithParamInterface<ReachCase> {};

}  // namespace

TEST_P(AIFishReachTest, SwimsOnlyWhileThePlayerIsStrictlyNearerThanTheReach) {
    const ReachCase& c = GetParam();
    body->transform().SetPosition({3.0f, 1.0f, 10.0f});
    auto fish = MakeFish({3.0f, 1.0f, 10.0f + c.distance}, 12.0f);  // 12: the speed draw is fixed
    fish->distanceOffSet = c.reach;
    const Vec3 before = fish->transform().position();
    Frames(1);  // start, then the first update
    EXPECT_FLOAT_EQ(fish->dist(), c.distance);
    // A speed of 12 over one 0.02 s frame gives 0.24 units; with distance and reach equal, the
    // fish stays put.
    const float moved = Distance(before, fish->transform().position());
    EXPECT_NEAR(moved, c.swims ? 12.0f * 0.02f : 0.0f, 1e-4f);  // float steps far from the origin
}

INSTANTIATE_TEST_SUITE_P(Cases, AIFishReachTest,
                         ::testing::Values(ReachCase{400.0f, 400.0f, false}, ReachCase{399.0f, 400.0f, true},
                                           ReachCase{401.0f, 400.0f, false}, ReachCase{30.0f, 30.0f, false},
                                           ReachCase{29.0f, 30.0f, true}, ReachCase{0.0f, 0.0f, false}));

TEST_F(AIFishMOvementTest, ReactsToTheObjectNamedMovingBodyWhateverTheSceneSet) {
    auto decoy = GameObject::Create("Decoy");
    // The decoy sits on the fish, so a fish that followed it would report 0 instead of 1000.
    decoy->transform().SetPosition({0.0f, 0.0f, 1000.0f});
    auto fish = MakeFish({0.0f, 0.0f, 1000.0f});
    fish->player = decoy;
    fish->distanceOffSet = 10.0f;
    Frames(1);
    EXPECT_TRUE(fish->player.Is(body));
    EXPECT_FLOAT_EQ(fish->dist(), 1000.0f);
}

TEST_F(AIFishMOvementTest, EachFishDrawsItsOwnSpeedFromTheSceneValueUpToTwelve) {
    std::vector<Ref<AIFishMOvement>> school;
    // If draws are even over 5 to 12, one in 14 falls below 5.5, so 200 fish practically never
    // miss that end.
    for (int i = 0; i < 200; ++i) school.push_back(MakeFish({0.0f, 0.0f, 1.0f + i}));
    auto fastest = MakeFish({0.0f, 0.0f, 1.0f}, 12.0f);
    Frames(1);
    std::vector<float> speeds;
    for (auto& f : school) speeds.push_back(f->speed);
    const auto [lo, hi] = std::minmax_element(speeds.begin(), speeds.end());
    EXPECT_GE(*lo, 5.0f);
    EXPECT_LE(*hi, 12.0f);
    // Spread over the whole range, not one value for the school.
    EXPECT_LT(*lo, 5.5f);
    EXPECT_GT(*hi, 11.5f);
    EXPECT_FLOAT_EQ(fastest->speed, 12.0f);
}

TEST_F(AIFishMOvementTest, SwimsAlongItsOwnForwardAndNeverTurns) {
    auto fish = MakeFish({0.0f, 0.0f, 5.0f}, 12.0f);
    const Quat heading = Quat::Euler(0.0f, 90.0f, 0.0f);  // facing +x
    fish->transform().SetRotation(heading);
    const Quat before = fish->transform().rotation();
    // The reach keeps its default here. The fish ends 13 units from the body (12 across, 5 deep),
    // so a default below that would stop it early.
    Frames(50);  // 1 s, swimming from the first frame
    const Vec3 p = fish->transform().position();
    EXPECT_NEAR(p.x, 12.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_NEAR(p.z, 5.0f, 1e-4f);
    EXPECT_EQ(fish->transform().rotation(), before);
}
