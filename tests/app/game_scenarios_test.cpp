// Whole-game scenarios, headless at the fixed step with fixed seeds: from the loader through a won
// level to the next one, the ways a run is lost, pause and restart, every pick-up kind, and one event
// for each contact. Buttons are tapped where they are on screen; steering is the autoplay bot's or
// none at all.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "fish/health.h"
#include "fish/interaction_controller.h"
#include "fish/modification_manager.h"
#include "fish/modifier_controller.h"
#include "game/flow/game_state_controller.h"
#include "game_run.h"
#include "kit/fish_events/events_manager.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "scenes/level_layout.h"
#include "scenes/level_scene.h"
#include "ui/win_panel_ctl.h"

namespace {

using namespace engine;
using game_test::GameRun;

constexpr int kFramesPerSecond = 50;  // at the fixed step

int Frames(float seconds) {
    return static_cast<int>(std::lround(seconds * kFramesPerSecond));
}

int CountNpc() {
    int n = 0;
    for (const auto& obj : SceneManager::GetActiveScene().objects())
        n += obj->IsAlive() && obj->CompareTag("Npc");
    return n;
}
int CountPickups() {
    int n = 0;
    for (const auto& obj : SceneManager::GetActiveScene().objects())
        n += obj->IsAlive() && static_cast<bool>(obj->GetComponent<ModifierController>());
    return n;
}

// Something placed on the first platforms, where the fish meets it a second or two into the run
// (slot 1 is the first platform after the start, 5 to 15 units along the track).
scenes::SlotPlace Ahead(int slot = 1) {
    return {slot, 0.0f, 0.0f};
}

// Counts the raises of the pick-up event: the modifier manager applies one effect per raise.
int modifierRaises = 0;
void CountRaise(ModifierType, float, float) {
    ++modifierRaises;
}

class GameScenario : public GameRun {
  protected:
    void SetUp() override {
        GameRun::SetUp();
        modifierRaises = 0;
        EventsManager::OnModifierTriggered().AddListener(&CountRaise);
    }
    void TearDown() override {
        EventsManager::OnModifierTriggered().RemoveListener(&CountRaise);
        GameRun::TearDown();
    }

    // Level 1's track with a layout of the test's own instead of the level's file.
    void OpenLevelWith(const scenes::LevelLayout& layout) {
        harness.RegisterScene(1, "Level 1", [layout] {
            scenes::BuildLevelScene(1, scenes::LevelSceneOverrides{nullptr, layout});
        });
        harness.LoadScene(1);
        harness.Step(5);
    }
    void StartRun() {
        TapPlay();
        ASSERT_TRUE(Menu().play);
    }

    static InteractionController& Fish() { return *engine::FindObjectOfType<InteractionController>(); }
    // The player's models and head are hidden when the fish dies.
    static bool FishDead() {
        for (Transform* child : Body().children())
            if (child->gameObject().activeSelf()) return false;
        return true;
    }

    // Runs until the fish dies and returns the frame it died in (-1 if it did not within `seconds`).
    int RunToDeath(float seconds = 5.0f) {
        return RunUntil([] { return FishDead(); }, seconds) ? harness.frameCount() : -1;
    }
};

// ---- The loader, a won level and the move on -----------------------------------------------------

TEST_F(GameScenario, LoaderOpensTheLevelAndAWonLevelPaysItsScoreOnceAndMovesOn) {
    harness.SetSeed(1);
    harness.LoadScene(scenes::StartSceneIndex());
    ASSERT_EQ(SceneIndex(), 0);

    // The loader opens the stored level (none yet: level 1) 3 s after it starts.
    const int loaderStart = harness.frameCount();
    ASSERT_TRUE(RunUntil([] { return SceneIndex() != 0; }, 4.0f));
    EXPECT_NEAR(harness.frameCount() - loaderStart, Frames(3.0f), 2);
    EXPECT_EQ(SceneIndex(), 1);
    harness.Step(5);
    EXPECT_EQ(Settings::GetInt("currentLvlNo"), 1);
    EXPECT_EQ(Menu().TotalDiamondValue, 900);

    TapPlay();
    ASSERT_TRUE(Menu().play);
    EXPECT_TRUE(Menu().HUD->activeSelf());

    // Played by the bot. Every fish eaten scores 8 and heals 4, in the frame it is eaten; the finish
    // is met at most once per physics step.
    app::AutoplayBot bot;
    int eaten = 0, finishLines = 0;
    bool finishMet = false, finishLeft = false;
    while (!Won() && Time::time() < 60.0f) {
        const int score = Menu().levelScore, fish = CountNpc();
        const float health = Health::instance->currentHealth;
        const size_t logged = harness.log().Lines().size();
        bot.BeforeFrame();
        harness.Step();
        ASSERT_FALSE(LosePanelShown()) << LogTail();
        const int eats = fish - CountNpc();
        int drains = 0, finish = 0;
        for (size_t i = logged; i < harness.log().Lines().size(); ++i) {
            const std::string& line = harness.log().Lines()[i].text;
            drains += line == "HealthDecrease";
            finish += line.rfind("Game Object Name: ", 0) == 0;
        }
        eaten += eats;
        EXPECT_EQ(Menu().levelScore - score, 8 * eats);
        if (health - 2.0f * drains >= 0.0f && health + 4.0f * eats <= 100.0f) {
            EXPECT_FLOAT_EQ(Health::instance->currentHealth - health, 4.0f * eats - 2.0f * drains);
        }
        EXPECT_LE(finish, 1);
        finishLines += finish;
        // One pass through the finish: once left, it is not met again.
        if (finish) {
            EXPECT_FALSE(finishLeft);
        }
        finishLeft = finishLeft || (finishMet && finish == 0);
        finishMet = finishMet || finish > 0;
    }
    ASSERT_TRUE(Won()) << LogTail();
    EXPECT_GT(eaten, 0);
    EXPECT_EQ(Menu().levelScore, 8 * eaten);
    EXPECT_GT(finishLines, 0);
    const int score = Menu().levelScore;

    // The HUD goes at once, the win panel comes 1.5 s later.
    const int wonAt = harness.frameCount();
    harness.Step();
    EXPECT_FALSE(Menu().HUD->activeSelf());
    ASSERT_TRUE(RunUntil([] { return WinPanelShown(); }, 2.0f));
    EXPECT_NEAR(harness.frameCount() - wonAt, Frames(1.5f), 2);
    const int shownAt = harness.frameCount();
    harness.Step();
    EXPECT_EQ(WinPanelCTL::instance->earnedDiamonds, score);

    // No thanks (a second finger: the bot's is still down): the balance is stored with the run's
    // score, once.
    harness.TapOn(ButtonNamed("NoThanksButton"), 1);
    EXPECT_EQ(Settings::GetInt("totalDiamond"), 900 + score);

    // 3 s after the panel came up the next level loads, one level number on, paid once.
    ASSERT_TRUE(RunUntil([] { return SceneIndex() != 1; }, 3.5f, [] { EXPECT_FALSE(LosePanelShown()); }));
    EXPECT_NEAR(harness.frameCount() - shownAt, Frames(3.0f), 2);
    EXPECT_EQ(SceneIndex(), 2);
    harness.Step(5);
    EXPECT_EQ(Settings::GetInt("currentLvlNo"), 2);
    EXPECT_EQ(Settings::GetInt("currentLvl"), 2);
    EXPECT_EQ(Settings::GetInt("totalDiamond"), 900 + score);
    EXPECT_EQ(Menu().TotalDiamondValue, 900 + score);
    EXPECT_EQ(Menu().levelScore, 0);
    EXPECT_FALSE(Menu().play);
}

// ---- Losing ----------------------------------------------------------------------------------

TEST_F(GameScenario, TouchingALargerFishLosesTheRunHalfASecondLaterAndStopsTheRacer) {
    OpenLevelWith({"Larger fish", {{FishKind::dorry, Ahead()}}, {}, {}});
    StartRun();
    const int diedAt = RunToDeath();
    ASSERT_GE(diedAt, 0) << LogTail();
    EXPECT_EQ(CountNpc(), 1);  // the larger fish stays

    harness.Step(Frames(0.5f) - 2);
    EXPECT_FALSE(LosePanelShown());
    ASSERT_TRUE(RunUntil([] { return LosePanelShown(); }, 0.1f));
    EXPECT_NEAR(harness.frameCount() - diedAt, Frames(0.5f), 1);
    EXPECT_FALSE(Menu().HUD->activeSelf());
    EXPECT_TRUE(GameStateController::Instance->gameOverPanel->activeSelf());

    // The racer has stopped where it was.
    const float z = Body().position().z;
    harness.Step(Frames(1.0f));
    EXPECT_NEAR(Body().position().z, z, 0.05f);

    // The lose panel's control plays the level again from its title.
    const Ref<UIManager> lost = UIManager::instance;
    harness.TapOn(ButtonNamed("TryAgainButton"));
    harness.Step(2);
    EXPECT_FALSE(lost);
    EXPECT_EQ(SceneIndex(), 1);
    EXPECT_FALSE(LosePanelShown());
    EXPECT_FALSE(Menu().play);
}

// Health set to 4 once the run has started: two drains of 2 take it to exactly 0. The drain runs
// after the frame's updates, so the death test sees the 0 in the next frame.
TEST_F(GameScenario, TheRunEndsAtTheFirstDeathTestThatSeesHealthExactlyZero) {
    OpenLevelWith({"Bare", {}, {}, {}});
    StartRun();
    Health::instance->currentHealth = 4.0f;
    int zeroAt = -1;
    while (!FishDead() && Time::time() < 10.0f) {
        harness.Step();
        if (zeroAt < 0 && Health::instance->currentHealth == 0.0f) zeroAt = harness.frameCount();
    }
    ASSERT_TRUE(FishDead());
    ASSERT_GE(zeroAt, 0);
    EXPECT_EQ(harness.frameCount() - zeroAt, 1);
    EXPECT_EQ(Health::instance->currentHealth, 0.0f);
    const int diedAt = harness.frameCount();
    ASSERT_TRUE(RunUntil([] { return LosePanelShown(); }, 1.0f));
    EXPECT_NEAR(harness.frameCount() - diedAt, Frames(0.5f), 1);
}

// Straight on, the fish drops off at a gap whose connectors are off to the side: with seed 1 it
// sinks, with seed 3 the push of the fall lands it on the next platform, where it lies still. Either
// way the run is lost, 0.5 s after the fall.
class FallLoss : public GameScenario, public ::testing::WithParamInterface<int> {};

TEST_P(FallLoss, AFallOffTheTrackLosesTheRun) {
    harness.SetSeed(static_cast<uint64_t>(GetParam()));
    OpenLevelWith({"Bare", {}, {}, {}});
    StartRun();
    ASSERT_TRUE(RunUntil([this] { return harness.log().Contains("GAME OVER"); }, 10.0f));
    const int fellAt = harness.frameCount();
    ASSERT_TRUE(RunUntil([] { return LosePanelShown(); }, 3.0f)) << LogTail();
    EXPECT_NEAR(harness.frameCount() - fellAt, Frames(0.5f), 2);
    EXPECT_EQ(harness.log().Count("GAME OVER"), 1);
    EXPECT_TRUE(GameStateController::Instance->gameOverPanel->activeSelf());
    EXPECT_FALSE(Menu().HUD->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Seeds, FallLoss, ::testing::Values(1, 3));

// ---- Pause and restart -------------------------------------------------------------------------

TEST_F(GameScenario, PauseHoldsAPendingGameOverUntilResumed) {
    OpenLevelWith({"Larger fish", {{FishKind::dorry, Ahead()}}, {}, {}});
    StartRun();
    ASSERT_GE(RunToDeath(), 0);
    const float requestedAt = Time::time();
    harness.TapOn(ButtonNamed("PauseButton"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const float pausedAt = Time::time();

    harness.Step(Frames(2.0f));
    EXPECT_FALSE(LosePanelShown());
    EXPECT_EQ(Time::time(), pausedAt);

    harness.TapOn(ButtonNamed("ResumeButton"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    ASSERT_TRUE(RunUntil([] { return LosePanelShown(); }, 1.0f));
    EXPECT_NEAR(Time::time() - requestedAt, 0.5f, 0.03f);
}

TEST_F(GameScenario, RestartWhilePausedReloadsTheLevelAtFullSpeedAndDropsThePendingGameOver) {
    OpenLevelWith({"Larger fish", {{FishKind::dorry, Ahead()}}, {}, {}});
    StartRun();
    ASSERT_GE(RunToDeath(), 0);
    harness.TapOn(ButtonNamed("PauseButton"));
    ASSERT_EQ(Time::timeScale(), 0.0f);

    const Ref<UIManager> before = UIManager::instance;
    harness.TapOn(ButtonNamed("RestartButton"));
    harness.Step();
    EXPECT_FALSE(before);
    EXPECT_EQ(SceneIndex(), 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    harness.Step(Frames(2.0f));
    EXPECT_FALSE(LosePanelShown());
    EXPECT_FALSE(Menu().play);
    EXPECT_TRUE(Menu().TitleInGame->activeSelf());
    EXPECT_FALSE(FishDead());
}

// ---- Pick-ups ----------------------------------------------------------------------------------

class PickupEffect : public GameScenario, public ::testing::WithParamInterface<ModifierType> {};

TEST_P(PickupEffect, OneContactAppliesTheKindsEffectOnceAndConsumesThePickup) {
    const ModifierType kind = GetParam();
    OpenLevelWith({"Pick-up", {}, {}, {{kind, Ahead()}}});
    StartRun();
    auto body = Body().gameObject().GetComponent<Rigidbody>();
    const Ref<GameObject> freezePanel = ModificationManager::Instance->freezePanel;

    float speedBefore = 0.0f;
    ASSERT_TRUE(RunUntil([] { return modifierRaises > 0; }, 5.0f, [&] { speedBefore = body->velocity().z; }));
    const int metAt = harness.frameCount();
    EXPECT_EQ(CountPickups(), 1);
    ASSERT_TRUE(RunUntil([] { return CountPickups() == 0; }, 0.3f));
    EXPECT_NEAR(harness.frameCount() - metAt, Frames(0.1f), 1);

    switch (kind) {
        case ModifierType::freezScreen:
            EXPECT_EQ(harness.log().Count("FreezedScreen"), 6);  // 0.5 s: six repetitions
            EXPECT_TRUE(freezePanel->activeSelf());
            ASSERT_TRUE(RunUntil([&] { return !freezePanel->activeSelf(); }, 1.0f));
            EXPECT_NEAR(harness.frameCount() - metAt, Frames(0.5f), 1);
            break;
        case ModifierType::invertControls: {
            EXPECT_EQ(ModificationManager::Instance->modifier, ModifierType::invertControls);
            // A drag to the right now takes the fish as far to the left, and back to the middle
            // before the track's next gap.
            harness.Press({540, 600});
            harness.DragTo({740, 600}, 10);
            harness.Step(Frames(0.5f));
            const float right = engine::FindObjectOfType<KxPlayerController>()->RightPosition();
            EXPECT_GT(right, 0.5f);
            EXPECT_NEAR(Body().position().x, -right, 0.01f);
            harness.DragTo({540, 600}, 10);
            harness.Step(Frames(0.5f));
            EXPECT_NEAR(Body().position().x, 0.0f, 0.01f);
            break;
        }
        case ModifierType::speedUp:
            // Six repetitions of 1 unit per second, along the track, at once.
            EXPECT_NEAR(body->velocity().z - speedBefore, 6.0f, 0.5f) << "before " << speedBefore;
            break;
        case ModifierType::sizedUp:
            EXPECT_EQ(Body().localScale(), Vec3(1.5f, 1.5f, 1.5f));
            ASSERT_TRUE(RunUntil([] { return Body().localScale() != Vec3(1.5f, 1.5f, 1.5f); }, 4.0f));
            EXPECT_NEAR(harness.frameCount() - metAt, Frames(3.0f), 1);
            EXPECT_EQ(Body().localScale(), Vec3(1.0f, 1.0f, 1.0f));
            break;
        case ModifierType::deformer:
        case ModifierType::sheild:
            EXPECT_FALSE(freezePanel->activeSelf());
            EXPECT_EQ(ModificationManager::Instance->modifier, ModifierType::freezScreen);
            EXPECT_EQ(Body().localScale(), Vec3(1.0f, 1.0f, 1.0f));
            break;
    }
    harness.Step(Frames(1.0f));
    EXPECT_EQ(modifierRaises, 1);
    EXPECT_FALSE(LosePanelShown());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PickupEffect,
                         ::testing::Values(ModifierType::freezScreen, ModifierType::invertControls,
                                           ModifierType::deformer, ModifierType::speedUp,
                                           ModifierType::sheild, ModifierType::sizedUp),
                         [](const auto& info) {
                             return "Kind" + std::to_string(static_cast<int>(info.param));
                         });

// ---- One contact, one event --------------------------------------------------------------------

TEST_F(GameScenario, EachGateStepsTheFormOnceAndGoes) {
    // An upgrade gate, then a degrade gate: one step up and one back down, and the run goes on.
    OpenLevelWith(
        {"Gates", {}, {{scenes::GateKind::Upgrade, Ahead(1)}, {scenes::GateKind::Degrade, Ahead(2)}}, {}});
    ASSERT_TRUE(FindGameObject("UpgradeGate(Clone)"));
    ASSERT_TRUE(FindGameObject("DegradeGate(Clone)"));
    StartRun();
    std::vector<int> forms{Fish().currentFish};
    RunUntil([] { return Body().position().z > 24.0f; }, 6.0f,
             [&] {
                 if (Fish().currentFish != forms.back()) forms.push_back(Fish().currentFish);
             });
    EXPECT_EQ(forms, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(Fish().fishStatus, FishKind::nemo);
    EXPECT_FALSE(FindGameObject("UpgradeGate(Clone)"));
    EXPECT_FALSE(FindGameObject("DegradeGate(Clone)"));
    EXPECT_FALSE(FishDead());
}

}  // namespace
