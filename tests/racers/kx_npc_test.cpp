// The computer racer: placement at load, pacing around the player, drifts, hurdle rays, falls at
// gaps in the player's view, pauses until the player passes, and its routines.
#include "racers/kx_npc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "npc_rig.h"
#include "platform/physics/box_collider.h"
#include "platform/random/random.h"
#include "support/engine_fixture.h"

using namespace engine;
using npc_rig::TestNpc;

namespace {

class NpcTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        racer_rig::StraightPathOnHub(100.0f);
        scene = racer_rig::BuildSceneParts();
        npc_rig::AnswerPlayerProgress(0.0f);
    }
    // Loads a racer at progress `gap` (the sideways draw at `sideT` of the bounds, so 0.5 puts it
    // on the centre line) and starts it a frame later.
    racer_rig::Rig<TestNpc> Spawn(float gap, bool ground = true, float sideT = 0.5f, bool start = true) {
        if (ground) racer_rig::Ground(-10.0f, 200.0f);
        auto rig = npc_rig::BuildNpc(cfg, scene);
        Random::QueueValues({sideT, 0.0f});  // the sideways offset, then the normal speed
        rig.racer->Load(true, gap, Rgba(1, 0, 0), 3, npc_rig::HubTable());
        Frames(1);
        if (start) rig.racer->StartGame();
        return rig;
    }
    // Runs until the queued draws have all been taken (at most `seconds`).
    static void RunUntilDrawn(float seconds = 3.0f) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f) && Random::QueuedValues() > 0; ++i) Frames(1);
    }
    static bool Triggered(const racer_rig::Rig<TestNpc>& rig, const char* trigger) {
        return rig.animator->GetTrigger(Animator::StringToHash(trigger));
    }

    std::shared_ptr<GameConfig> cfg = npc_rig::Tuning();
    racer_rig::SceneParts scene;
};

TEST_F(NpcTest, LoadScattersAcrossThePathThenTheMoveStepsOffsetAlongWorldX) {
    // A path heading along world +x: across it is world z.
    racer_rig::AnswerOnHub({{0, 0}, {100, 0}}, 100.0f);
    auto rig = npc_rig::BuildNpc(cfg, scene);
    Random::QueueValues({0.75f, 0.0f});  // offset -2 + 4 x 0.75 = 1
    rig.racer->Load(true, 0.3f, Rgba(0, 1, 0), 2, npc_rig::HubTable());
    EXPECT_EQ(rig.racer->RightPosition(), 1.0f);
    EXPECT_NEAR(rig.movingTransform().position().x, 30.0f, 1e-4f);
    EXPECT_NEAR(rig.movingTransform().position().z, -1.0f, 1e-4f);  // the heading's right is -z
    EXPECT_EQ(rig.racer->PlayerColor(), Rgba(0, 1, 0));
    EXPECT_EQ(rig.racer->id(), 2);
    EXPECT_EQ(rig.racer->progress(), 0.3f);
    EXPECT_TRUE(rig.racer->stopped());

    rig.racer->StartGame();
    Frames(1);
    EXPECT_NEAR(rig.body->position().x, 31.0f, 1e-3f);
    EXPECT_NEAR(rig.body->position().z, 0.0f, 1e-3f);
}

TEST_F(NpcTest, EachBehaviourTickPacesAroundThePlayerAndDrawsToDriftOrRestore) {
    struct Case {
        const char* name;
        float voxelProb;
        float v, p;
        std::vector<float> draws;  // in the order taken
        float speed;               // path fraction per second after the tick
        int drift;                 // sign of the sideways drift that follows
    };
    const Case cases[] = {
        {"level, 0.3 restores the base speed", 0.5f, 0.3f, 0.3f, {0.0f, 0.3f}, 0.0f, 0},
        {"level, 0.6 drifts right", 0.5f, 0.3f, 0.3f, {0.0f, 0.6f}, 0.12f, +1},
        {"level, 0.8 drifts left", 0.5f, 0.3f, 0.3f, {0.0f, 0.8f}, 0.12f, -1},
        {"probability 0.7, 0.6 restores", 0.7f, 0.3f, 0.3f, {0.0f, 0.6f}, 0.0f, 0},
        {"probability 0.7, 0.75 drifts left", 0.7f, 0.3f, 0.3f, {0.0f, 0.75f}, 0.12f, -1},
        {"well behind, catching up", 0.5f, 0.1f, 0.3f, {0.2f, 0.0f}, 0.2f, 0},
        {"well behind, not catching up", 0.5f, 0.1f, 0.3f, {0.7f, 0.0f}, 0.12f, 0},
        {"exactly 0.125 behind is not well behind", 0.5f, 0.375f, 0.5f, {0.0f, 0.3f}, 0.0f, 0},
        {"well ahead, slow range", 0.5f, 0.8f, 0.5f, {0.0f, 0.9f}, 0.05f, -1},
        {"exactly 0.25 ahead, normal range", 0.5f, 0.75f, 0.5f, {0.0f, 0.9f}, 0.12f, -1},
        {"player reading 0, racer ahead, slow range", 0.5f, 0.3f, 0.0f, {0.0f, 0.9f}, 0.05f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cfg->NpcConversionToVoxelProb = c.voxelProb;
        npc_rig::AnswerPlayerProgress(c.p);
        auto rig = Spawn(c.v);
        for (float d : c.draws) Random::QueueValues({d});
        RunUntilDrawn();
        ASSERT_EQ(Random::QueuedValues(), 0);
        EXPECT_FLOAT_EQ(rig.racer->speed(), c.speed);
        const float before = rig.racer->RightPosition();
        Frames(5);
        const float moved = rig.racer->RightPosition() - before;
        EXPECT_EQ(moved > 0.0f ? 1 : moved < 0.0f ? -1 : 0, c.drift) << moved;
        Engine::Reset();
        Random::InitState(1);
        scene = racer_rig::BuildSceneParts();
    }
}

TEST_F(NpcTest, FallsAtAGapOnlyInThePlayersViewAndOnADrawUpToSixTenths) {
    struct Case {
        const char* name;
        float v, p, draw;
        bool falls;
        bool drawTaken;
    };
    const Case cases[] = {
        {"in view, draw 0.6", 0.3f, 0.3f, 0.6f, true, true},
        {"in view, draw 0.61", 0.3f, 0.3f, 0.61f, false, true},
        {"exactly 0.5 ahead is in view", 0.75f, 0.25f, 0.0f, true, true},
        {"behind the player", 0.3f, 0.31f, 0.0f, false, false},
        {"more than 0.5 ahead", 0.8f, 0.25f, 0.0f, false, false},
        {"player reading 0, far ahead", 0.6f, 0.0f, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        npc_rig::AnswerPlayerProgress(c.p);
        auto rig = Spawn(c.v);
        Random::QueueValues({c.draw});
        EXPECT_EQ(rig.racer->FallDown(), c.falls);
        EXPECT_EQ(Random::QueuedValues(), c.drawTaken ? 0 : 1);
        EXPECT_EQ(rig.racer->stopped(), c.falls);
        EXPECT_EQ(Triggered(rig, "Fall"), c.falls);
        if (c.falls) {
            Frames(1);  // the impulse pushes it down and forward
            EXPECT_GT(rig.body->velocity().z, 1.0f);
        }
        Engine::Reset();
        Random::InitState(1);
        scene = racer_rig::BuildSceneParts();
    }
}

TEST_F(NpcTest, AHurdleStopsItOnlyInThePlayersView) {
    for (float p : {0.3f, 0.35f}) {
        SCOPED_TRACE(p);
        npc_rig::AnswerPlayerProgress(p);
        auto rig = Spawn(0.3f);
        rig.racer->CollidedWithHurdle();
        const bool inView = p == 0.3f;
        EXPECT_EQ(rig.racer->stopped(), inView);
        EXPECT_EQ(Triggered(rig, "Death"), inView);
        Engine::Reset();
        scene = racer_rig::BuildSceneParts();
    }
}

TEST_F(NpcTest, AFallenRacerWaitsWhileThePlayerIsLevelAndRejoinsWhereItFellOnceThePlayerPasses) {
    racer_rig::Ground(-10.0f, 20.0f);  // nothing under progress 0.3
    npc_rig::AnswerPlayerProgress(0.3f);
    auto rig = Spawn(0.3f, false);
    Random::QueueValues({0.0f});  // the fall draw
    Frames(25);
    ASSERT_TRUE(rig.racer->stopped());
    EXPECT_LT(rig.body->position().y, -0.1f);

    Frames(150);  // level with the player: still waiting
    EXPECT_TRUE(rig.racer->stopped());

    npc_rig::AnswerPlayerProgress(0.31f);
    Frames(26);  // the next resume check, at most 0.5 s away
    EXPECT_FALSE(rig.racer->stopped());
    EXPECT_TRUE(Triggered(rig, "Run"));
    EXPECT_NEAR(rig.movingTransform().position().z, 30.0f, 0.05f);

    // Behind the player, so out of its view: held at track height over the gap, without sinking.
    npc_rig::AnswerPlayerProgress(0.9f);
    for (int i = 0; i < 10; ++i) {
        Frames(10);
        EXPECT_FALSE(rig.racer->stopped());
        EXPECT_GT(rig.body->position().y, -0.15f);
    }
}

class HurdleTest : public NpcTest {
  protected:
    void SetUp() override {
        NpcTest::SetUp();
        cfg->NpcBehaviourDelay = 100.0f;  // no behaviour ticks
        cfg->PlayerDragSpeed = 5.0f;      // a drift moves the racer little
    }
    // A hurdle 2.5 ahead of a racer at progress 0.1 on the hurdle layer, at local x `h` under a
    // parent on the centre line; it spans 1.5 either side, so the ray meets it.
    Ref<GameObject> Hurdle(float h, bool active = true) {
        ConstructionScope scope;
        auto parent = GameObject::Create("Platform");
        parent->transform().SetPosition({0.0f, 0.0f, 12.5f});
        auto hurdle = GameObject::Create("Hurdle", &parent->transform());
        hurdle->layer = npc_rig::kHurdleLayer;
        hurdle->transform().SetLocalPosition({h, 0.5f, 0.0f});
        hurdle->AddComponent<BoxCollider>(Vec3(3.0f, 1.0f, 0.5f))->SetIsTrigger(true);
        hurdle->SetActive(active);
        return hurdle;
    }
    static int Sign(float x) { return x > 0.0f ? 1 : x < 0.0f ? -1 : 0; }
};

TEST_F(HurdleTest, TheHurdlesSideUnderItsParentChoosesTheDodge) {
    struct Case {
        float h;
        int dodge;
    };
    for (Case c : {Case{-0.5f, +1}, Case{0.0f, -1}, Case{0.7f, -1}}) {
        SCOPED_TRACE(c.h);
        Hurdle(c.h);
        auto rig = Spawn(0.1f);
        Frames(6);
        EXPECT_EQ(Sign(rig.racer->RightPosition()), c.dodge);
        Engine::Reset();
        scene = racer_rig::BuildSceneParts();
    }
}

TEST_F(HurdleTest, RaysAreCastAtMostOncePerRestWhetherTheyHitOrNot) {
    auto hurdle = Hurdle(-0.5f, false);
    auto rig = Spawn(0.1f);
    Frames(1);  // the first ray finds nothing
    hurdle->SetActive(true);
    int frames = 1;
    while (rig.racer->RightPosition() == 0.0f && frames < 100) Frames(1), ++frames;
    EXPECT_GE(frames * 0.02f, 0.5f);  // not before the rest after the miss
    EXPECT_EQ(Sign(rig.racer->RightPosition()), 1);

    // Moved to the other side right after the hit: the next ray waits a full rest again.
    hurdle->transform().SetLocalPosition({0.5f, 0.5f, 0.0f});
    const float right = rig.racer->RightPosition();
    int sinceHit = 0;
    float last = right;
    while (sinceHit < 100) {
        Frames(1), ++sinceHit;
        if (rig.racer->RightPosition() < last) break;  // turned back: the dodge now goes left
        last = rig.racer->RightPosition();
    }
    EXPECT_GE(sinceHit * 0.02f, 0.5f);
    EXPECT_LT(sinceHit, 100);
}

TEST_F(NpcTest, StartingTwiceRunsTwoBehaviourChainsAndUnloadStopsThem) {
    auto rig = Spawn(0.3f);
    npc_rig::AnswerPlayerProgress(0.3f);
    rig.racer->StartGame();
    // Two chains tick in the same frame, each taking a speed and a voxel draw (no drift).
    Random::QueueValues({0.0f, 0.3f, 0.0f, 0.3f, 0.0f, 0.3f});
    RunUntilDrawn(1.1f);
    EXPECT_EQ(Random::QueuedValues(), 2);

    rig.racer->UnloadGame();
    Frames(150);
    EXPECT_EQ(Random::QueuedValues(), 2);
    EXPECT_TRUE(rig.racer->stopped());
}

}  // namespace
