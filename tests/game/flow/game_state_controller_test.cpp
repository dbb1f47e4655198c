/*
 * Drives timed game-state steps, the pause and scene buttons, and the loader by loading small
 * registered scenes and advancing them frame by frame. Each scene builder stores fresh references
 * in the fixture, so a test that needs an object from before a reload copies its reference first.
 * A frame is 0.02 s at full speed, and delays are checked one frame early and again when due: 0.5
 * s is 25 frames, 2 s is 100 and 3 s is 150. With the time scale at 0, frames still run but these
 * waits stand still.
 */
#include "game/flow/game_state_controller.h"

#include <gtest/gtest.h>

#include "game/flow/canvas_manager.h"
#include "game/flow/in_game_loader.h"
#include "platform/core/objects.h"
#include "platform/settings/settings.h"
#include "support/engine_fixture.h"
#include "ui/wired_menu.h"

using namespace engine;
using menu_test::WiredMenu;

namespace {

// Level scenes at build indices 0 to 3, each with its menu, game-state controller and buttons.
class GameStateTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A private store: parallel suites never share progress.
        Settings::Open(":memory:");
        for (int b = 0; b <= 3; ++b)
            SceneManager::RegisterScene(b, "Level " + std::to_string(b), [this] {
                ConstructionScope wiring;
                // Every load replaces the fixture's references, so after a reload `menu` and
                // `buttons` name the new scene's objects.
                menu = WiredMenu{};
                menu.Build();
                buttons = GameObject::Create("Canvas")->AddComponent<CanvasManager>();
            });
    }
    // Runs one frame after loading, so the frame counts in the tests start in a scene that is
    // already running.
    void Open(int buildIndex) {
        SceneManager::LoadSceneNow(buildIndex);
        Frames(1);
    }
    static int ActiveIndex() { return SceneManager::GetActiveScene().buildIndex(); }

    WiredMenu menu;
    Ref<CanvasManager> buttons;
};

}  // namespace

TEST_F(GameStateTest, GameOverRunsItsStepHalfASecondLater) {
    Open(1);
    menu.state->ChangeGameState(GameState::GameOver);
    // 24 frames make 0.48 s, just short of the delay; the next one reaches 0.5 s.
    Frames(24);
    EXPECT_FALSE(menu.gameOverPanel->activeSelf());
    EXPECT_EQ(menu.player->stops, 0);
    Frames(1);
    EXPECT_TRUE(menu.GameOverShown());
    EXPECT_EQ(menu.player->stops, 1);
}

TEST_F(GameStateTest, PauseHoldsAPendingGameOverUntilResumed) {
    Open(1);
    buttons->PauseGame();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    menu.state->ChangeGameState(GameState::GameOver);
    // At full speed these frames would be 2 s, four times the delay, so a wait that ignored the
    // pause would show here.
    Frames(100);
    EXPECT_FALSE(menu.gameOverPanel->activeSelf());
    EXPECT_EQ(menu.player->stops, 0);

    buttons->ResumeGame();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // None of the wait passed during the pause, so all 25 frames are still due after resuming.
    Frames(24);
    EXPECT_EQ(menu.player->stops, 0);
    Frames(1);
    EXPECT_TRUE(menu.GameOverShown());
    EXPECT_EQ(menu.player->stops, 1);
}

TEST_F(GameStateTest, RestartWhilePausedReloadsAtFullSpeedAndDropsPendingSteps) {
    Open(2);
    // Copied before the restart because the reload overwrites `menu.state`; the copy turns false
    // once the old controller is destroyed.
    auto oldController = menu.state;
    buttons->PauseGame();
    menu.state->ChangeGameState(GameState::GameOver);
    menu.state->ChangeGameState(GameState::LevelComplete);
    buttons->RestartLevel();
    Frames(1);

    EXPECT_EQ(ActiveIndex(), 2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(oldController);
    EXPECT_TRUE(GameStateController::Instance.Is(menu.state));
    // Covers 3 s, longer than both the 25-frame and the 100-frame delay, so a step that survived
    // the reload would have run.
    Frames(150);
    EXPECT_FALSE(menu.gameOverPanel->activeSelf());
    EXPECT_FALSE(menu.lose->activeSelf());
    EXPECT_FALSE(menu.ui->winner);
    EXPECT_EQ(menu.player->stops, 0);
}

TEST_F(GameStateTest, EachGameOverRequestRunsItsOwnStep) {
    Open(1);
    menu.state->ChangeGameState(GameState::GameOver);
    // The requests are 5 frames apart, so their steps fall due at frames 25 and 30; the second
    // neither restarts nor replaces the first wait.
    Frames(5);
    menu.state->ChangeGameState(GameState::GameOver);
    Frames(20);
    EXPECT_EQ(menu.player->stops, 1);
    Frames(4);
    EXPECT_EQ(menu.player->stops, 1);
    Frames(1);
    EXPECT_EQ(menu.player->stops, 2);
    Frames(50);
    EXPECT_EQ(menu.player->stops, 2);
}

TEST_F(GameStateTest, LevelCompleteSetsTheWinFlagTwoSecondsLater) {
    Open(1);
    menu.state->ChangeGameState(GameState::LevelComplete);
    Frames(99);
    EXPECT_FALSE(menu.ui->winner);
    Frames(1);
    EXPECT_TRUE(menu.ui->winner);
    EXPECT_EQ(menu.player->stops, 0);
    EXPECT_FALSE(menu.gameOverPanel->activeSelf());
}

TEST_F(GameStateTest, ASecondControllerInTheSceneRemovesItselfAndRequestsReachTheFirst) {
    Open(1);
    auto holder = GameObject::Create("Second");
    auto second = holder->AddComponent<GameStateController>();
    // The duplicate is gone after this frame; only the component is removed, and its object stays
    // alive.
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_TRUE(holder);
    ASSERT_TRUE(GameStateController::Instance.Is(menu.state));
    buttons->PauseGame();
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(GameStateTest, MainMenuGoesBackOneSceneAtFullSpeed) {
    Open(3);
    buttons->PauseGame();
    buttons->MainMenu();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Frames(1);
    EXPECT_EQ(ActiveIndex(), 2);
}

TEST_F(GameStateTest, MainMenuInTheFirstSceneStaysThereAtFullSpeedWithAWarning) {
    Open(0);
    auto before = menu.ui;
    Time::SetTimeScale(0.0f);
    // Cleared so that the front line read at the end is the warning and not a message from loading
    // the scene.
    log.Clear();
    buttons->MainMenu();
    Frames(1);
    EXPECT_EQ(ActiveIndex(), 0);
    EXPECT_TRUE(menu.ui.Is(before));  // not reloaded
    EXPECT_EQ(Time::timeScale(), 1.0f);
    ASSERT_EQ(log.CountContaining("MainMenu: there is no scene before build index 0"), 1);
    EXPECT_EQ(log.Lines().front().level, LogLevel::Warning);
}

TEST_F(GameStateTest, HomeLogsGoodbyeAndQuits) {
    Open(1);
    EXPECT_FALSE(Application::quitRequested());
    buttons->HomeBtn();
    EXPECT_TRUE(log.Contains("TataByeBye"));
    EXPECT_TRUE(Application::quitRequested());
}

namespace {

// The loader scene: a menu component and the loader that opens the stored level.
class InGameLoaderTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A private store: parallel suites never share progress.
        Settings::Open(":memory:");
        SceneManager::RegisterScene(0, "Loader", [this] {
            ConstructionScope wiring;
            menu = WiredMenu{};
            menu.Build();
            loader = GameObject::Create("Loader")->AddComponent<InGameLoader>();
            loader->man = menu.ui;
        });
    }
    void RegisterLevels(int count) {
        for (int b = 1; b <= count; ++b) SceneManager::RegisterScene(b, "Level", [] {});
    }

    WiredMenu menu;
    Ref<InGameLoader> loader;
};

}  // namespace

TEST_F(InGameLoaderTest, OpensTheStoredLevelThreeSecondsAfterTheSceneStarts) {
    RegisterLevels(3);
    Settings::SetInt("currentLvl", 2);
    SceneManager::LoadSceneNow(0);
    // The wait begins in frame 1, so its 150 frames end at frame 151.
    Frames(150);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
}

TEST_F(InGameLoaderTest, PlayGameWhileWaitingStartsASecondRoutine) {
    // The build has no scene at the stored level's index, so the loader stays and both routines
    // can be seen to play.
    SceneManager::RegisterScene(5, "Elsewhere", [] {});
    SceneManager::LoadSceneNow(0);
    Frames(50);  // the first routine started in frame 1, at 0.02 s
    loader->PlayGame();
    // Brings the total to frame 150. The first routine ends at frame 151, the second, started
    // after frame 50, at frame 200.
    Frames(100);
    EXPECT_EQ(log.Count("Play "), 0);
    Frames(1);
    EXPECT_EQ(log.Count("Play "), 1);
    Frames(48);
    EXPECT_EQ(log.Count("Play "), 1);
    Frames(1);
    EXPECT_EQ(log.Count("Play "), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
}

TEST_F(InGameLoaderTest, SoundSwitchStoresTheVolume) {
    SceneManager::LoadSceneNow(0);
    loader->SoundOff();
    // The default of -1 differs from both stored values, so a setting that was not written cannot
    // pass for 0 or 1.
    EXPECT_EQ(Settings::GetInt("volume", -1), 0);
    loader->SoundOn();
    EXPECT_EQ(Settings::GetInt("volume", -1), 1);
}
