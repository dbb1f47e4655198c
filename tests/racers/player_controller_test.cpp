// The player racer: its load from the level path, the health drain, steering from the hub, the
// fall, the end of the path and the win flag.
#include "racers/kx_player_controller.h"

#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/render_model/shader.h"
#include "racer_rig.h"
#include "support/engine_fixture.h"

using namespace engine;
using Kelvo::Events::EventManager;

namespace {

// Puts a player on a straight path of 100 units and checks what each phase of a run leaves behind,
// from the load to the fall or the finish. Most tests call Load() and then StartGame() themselves,
// since nothing moves or drains before the start. Results are read from the racer, the scene parts
// and the log, and from the variables below, which listeners on the hub fill in. This subclass
// opens the protected progress and transitions to the tests.
class OpenPlayer : public KxPlayerController {
  public:
    using KxPlayerController::TransitionToSolid;
    using KxPlayerController::TransitionToVoxels;
    float progress() const { return _InterpolationValue; }
    void SetProgress(float v) { _InterpolationValue = v; }
};

// What the hub delivered to listeners, as the camera and the input would see it.
EvalPoint lastPoint;
// The listeners count into these across the whole program, so SetUp zeroes both. lastPoint is not
// cleared and holds an earlier test's point until the next update.
int pointUpdates = 0;
int deactivations = 0;

class PlayerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        EventManager::OnPlayerPointUpdate() += [](EvalPoint p) {
            lastPoint = p;
            ++pointUpdates;
        };
        EventManager::OnDeactivateInput() += [] { ++deactivations; };
        pointUpdates = deactivations = 0;
        racer_rig::StraightPathOnHub(100.0f);
        scene = racer_rig::BuildSceneParts();
    }

    // The game manager's order: initialise, load with a new level, and start from the menu a
    // frame later.
    racer_rig::Rig<OpenPlayer> Load(float groundEnd = 200.0f) {
        // By default the ground runs well past the path's end at 100, so only a test that passes a
        // shorter end can run off it.
        racer_rig::Ground(-10.0f, groundEnd);
        auto rig = racer_rig::BuildRacer<OpenPlayer>(cfg, scene);
        rig.racer->_headCollider = rig.head;
        rig.racer->_scaleObj = rig.visuals;
        rig.racer->Initialize();
        rig.racer->LoadGame(true);
        Frames(1);
        return rig;
    }

    std::shared_ptr<GameConfig> cfg = racer_rig::Tuning();
    racer_rig::SceneParts scene;
};

}  // namespace

TEST_F(PlayerTest, ALoadPlacesThePlayerAtTheStartAndTellsTheCameraBeforeTheRun) {
    racer_rig::Ground(-10.0f, 200.0f);
    auto rig = racer_rig::BuildRacer<OpenPlayer>(cfg, scene);
    rig.racer->_headCollider = rig.head;
    rig.racer->_scaleObj = rig.visuals;
    // A radius unlike the expected 0.2, so the check below proves that it was set during
    // initialising or loading.
    rig.head->SetRadius(0.7f);
    rig.racer->Initialize();
    rig.racer->LoadGame(true);

    EXPECT_EQ(pointUpdates, 1);
    EXPECT_EQ(lastPoint.Point, Vec3(0.0f, 0.0f, 0.2f));  // 0.002 of 100 units
    EXPECT_EQ(lastPoint.Tangent(), Vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(rig.movingTransform().position(), Vec3(0.0f, 0.0f, 0.2f));
    EXPECT_EQ(rig.racer->PlayerState(), KxPlayerState::Solid);
    EXPECT_EQ(rig.head->radius(), 0.2f);
    EXPECT_EQ(rig.racer->PlayerColor(), cfg->PlayerColor);
    auto& head = *rig.racer->_ColorController->_PlayerHead;
    EXPECT_EQ(head.propertyBlock().GetColor(Shader::PropertyToID("_Color")), cfg->PlayerColor);
    EXPECT_FALSE(head.material().IsKeywordEnabled(KxPlayerColorController::kGlowKeyword));
    Frames(5);
    EXPECT_EQ(pointUpdates, 1);  // waits for the start
}

TEST_F(PlayerTest, AReloadResetsTheOffsetAndTheProgressWhateverTheRunLeft) {
    auto rig = Load();
    rig.racer->StartGame();
    EventManager::DoFireInputDragEvent({1.5f, 0.0f});
    Frames(20);
    // The drag moves the offset one for one; without this check the zero after the reload would
    // prove nothing.
    ASSERT_EQ(rig.racer->RightPosition(), 1.5f);
    rig.racer->UnloadGame();
    rig.racer->LoadGame(true);
    EXPECT_EQ(rig.racer->RightPosition(), 0.0f);
    EXPECT_EQ(rig.racer->progress(), 0.002f);
    EXPECT_EQ(lastPoint.Point, Vec3(0.0f, 0.0f, 0.2f));
}

TEST_F(PlayerTest, DragsFromTheHubSteerThePlayer) {
    auto rig = Load();
    rig.racer->StartGame();
    EventManager::DoFireInputDragEvent({0.5f, -3.0f});
    EventManager::DoFireInputDragEvent({0.25f, 3.0f});
    // Only the x parts count, 0.5 + 0.25 = 0.75.
    EXPECT_EQ(rig.racer->RightPosition(), 0.75f);
    Frames(2);
    EXPECT_NEAR(rig.body->position().x, 0.75f, 1e-4f);
    // The point sent to the camera takes just part of the offset: 0.5625 while the body is at
    // 0.75.
    EXPECT_FLOAT_EQ(lastPoint.Point.x, 0.75f * 0.75f);
}

TEST_F(PlayerTest, WhileSteeringIsInvertedTheCameraFollowsTheMirroredFish) {
    for (const bool inverted : {false, true}) {
        SCOPED_TRACE(inverted);
        auto rig = Load();
        scene.steering->inverted = inverted;
        rig.racer->StartGame();
        EventManager::DoFireInputDragEvent({0.75f, 0.0f});
        Frames(40);
        const float side = inverted ? -1.0f : 1.0f;
        EXPECT_NEAR(rig.body->position().x, side * 0.75f, 1e-3f);
        // The reported point has to change sides together with the body: -0.5625 when the body is
        // at -0.75.
        EXPECT_FLOAT_EQ(lastPoint.Point.x, side * 0.75f * 0.75f);
        // Each round ends with a fresh engine, path and scene parts. The listeners from SetUp are
        // not added again, so lastPoint relies on them still being there.
        Engine::Reset();
        racer_rig::StraightPathOnHub(100.0f);
        scene = racer_rig::BuildSceneParts();
    }
}

TEST_F(PlayerTest, TheRunDrainsTwoHealthAtOnceAndEveryHalfSecond) {
    auto rig = Load();
    rig.racer->StartGame();
    // The first pass happens inside StartGame, before any frame has run.
    EXPECT_EQ(scene.health->total, -2.0f);
    EXPECT_EQ(log.Count("HealthDecrease"), 1);
    Frames(60);  // 1.2 s: passes at 0, 0.5 and 1.0 s
    EXPECT_EQ(log.Count("HealthDecrease"), 3);
    EXPECT_EQ(scene.health->total, -6.0f);
}

TEST_F(PlayerTest, AStoppedPlayerDrainsNoMore) {
    auto rig = Load();
    rig.racer->StartGame();
    // Passes fall at 0 and 0.5 s. The one due at 1.0 s lies within the 30 frames after the unload
    // and must take nothing.
    Frames(35);  // 0.7 s
    rig.racer->UnloadGame();
    Frames(30);
    EXPECT_EQ(log.Count("HealthDecrease"), 2);
    EXPECT_EQ(scene.health->total, -4.0f);
}

TEST_F(PlayerTest, EachStartBringsItsOwnDrain) {
    auto rig = Load();
    rig.racer->StartGame();
    rig.racer->StartGame();
    // A second start does not replace the first drain: both take 2 at once and 2 more after 25
    // frames (0.5 s), so 8 in all.
    EXPECT_EQ(scene.health->total, -4.0f);
    Frames(25);
    EXPECT_EQ(scene.health->total, -8.0f);
}

TEST_F(PlayerTest, RunningOffTheTrackEndsTheGameOnceWithOneImpulse) {
    auto rig = Load(5.0f);  // the ground ends 5 units in
    rig.racer->StartGame();
    // At 0.2 units a step the edge is about (5 - 0.2) / 0.2 = 24 steps away; the limit of 200 only
    // keeps a failure from looping forever.
    for (int i = 0; i < 200 && !log.Contains("GAME OVER"); ++i) Frames(1);
    ASSERT_TRUE(log.Contains("GAME OVER"));
    EXPECT_EQ(deactivations, 1);
    EXPECT_TRUE(rig.animator->GetTrigger(Animator::StringToHash("Fall")));
    EXPECT_NEAR(rig.body->velocity().z, 15.0f, 0.05f);  // the push forward, mass 1
    const float progress = rig.racer->progress();
    const int drains = log.Count("HealthDecrease");
    const int updates = pointUpdates;

    // A fallen player still answers true, but the forward velocity must stay at 15 rather than
    // grow by another push.
    EXPECT_TRUE(rig.racer->FallDown());  // asked again: no second impulse
    // One second, long enough for the pending drain to wake up and for gravity to carry the body
    // below the track.
    Frames(50);
    EXPECT_EQ(log.Count("GAME OVER"), 1);
    EXPECT_NEAR(rig.body->velocity().z, 15.0f, 0.05f);
    EXPECT_EQ(rig.racer->progress(), progress);
    EXPECT_EQ(pointUpdates, updates);
    EXPECT_EQ(log.Count("HealthDecrease"), drains);  // the drain sees the stop when it resumes
    EXPECT_LT(rig.body->position().y, -1.0f);
}

TEST_F(PlayerTest, TheEndOfThePathSetsTheWinFlagHalfASecondAfterTheCrossingStep) {
    auto rig = Load();
    // Set after Load(), because a load puts the progress back to 0.002. Two steps reach 0.999 and
    // the third passes 1.
    rig.racer->SetProgress(0.995f);  // 0.002 per step: crosses in the third step
    rig.racer->StartGame();
    int64_t crossedAt = -1;
    for (int i = 0; i < 10 && crossedAt < 0; ++i) {
        Frames(1);
        // The crossing step stores 1.2 as the progress instead of adding up to it, so an exact
        // comparison finds that step.
        if (rig.racer->progress() == 1.2f) crossedAt = Time::timeUs();
    }
    ASSERT_GE(crossedAt, 0);
    EXPECT_EQ(deactivations, 1);
    EXPECT_FALSE(scene.menu->winner);
    while (!log.Contains("PLAYER REACHED FINAL POSITION") && Time::timeUs() < crossedAt + 2000000) Frames(1);
    // Time is in microseconds, so the wait is exactly 0.5 s, or 25 frames.
    EXPECT_EQ(Time::timeUs() - crossedAt, 500000);
    EXPECT_TRUE(scene.menu->winner);
    // A further 1.2 s shows that the finish is not reported again while the progress stays past
    // the end.
    Frames(60);
    EXPECT_EQ(log.Count("PLAYER REACHED FINAL POSITION"), 1);
    EXPECT_EQ(rig.racer->GetPlayerFinalRacePosition(), 0);
}

TEST_F(PlayerTest, ThePlayerStaysOnTheGroundWhenATransitionIsRequested) {
    auto rig = Load();
    rig.racer->StartGame();
    rig.racer->TransitionToVoxels();
    // Ten frames leave room for a change that would only show over several steps; the boost has to
    // stay neutral, with offset 0 and factor 1.
    Frames(10);
    EXPECT_EQ(rig.racer->PlayerState(), KxPlayerState::Solid);
    EXPECT_TRUE(rig.body->useGravity());
    EXPECT_EQ(rig.racer->BoostPositionDelta(), 0.0f);
    EXPECT_EQ(rig.racer->PlayerBoostSpeed(), 1.0f);
}

TEST_F(PlayerTest, ADraggingFlagSetByTheSceneIsReportedEveryStep) {
    auto rig = Load();
    scene.input->dragging = true;
    rig.racer->StartGame();
    Frames(3);
    // The line is written on each step while the flag is set, not once per change: three frames,
    // three lines.
    EXPECT_EQ(log.Count("Trueaaa"), 3);
}

TEST_F(PlayerTest, LoadingANewLevelBeforeAnyPathIsPublishedIsAClearError) {
    // HubPath() returns the shared state itself, so this takes back the path that SetUp published.
    racer_rig::HubPath().Path = nullptr;
    auto rig = racer_rig::BuildRacer<OpenPlayer>(cfg, scene);
    rig.racer->_headCollider = rig.head;
    rig.racer->Initialize();
    try {
        rig.racer->LoadGame(true);
        // Reached only if the load returns normally. An exception of another type is not caught
        // here and fails the test as well.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The message has to name the path, so that whoever meets the error can tell what was not
        // ready.
        EXPECT_NE(std::string(e.what()).find("path"), std::string::npos) << e.what();
    }
}
