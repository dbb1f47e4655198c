/*
 * Drives the level's menus with simulated taps, drags and time, and checks the panels, texts, time
 * scale and drags that result. Open registers a loader and a level scene and loads the level,
 * whose build function makes the objects the menus talk to and then the menus themselves. Tests
 * that need a run call StartRun after Open, since it taps the play button of the menus just built.
 * Settings and the drag recorder outlive a test, so the fixture clears both. The last test enters
 * through the loader scene instead and waits for it to open the level.
 */
#include "scenes/level_menus.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "camera/kx_camera_controller.h"
#include "fish/health.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_state_controller.h"
#include "kit/events/event_manager.h"
#include "platform/core/objects.h"
#include "platform/harness/harness.h"
#include "platform/settings/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "racers/kx_player_controller.h"
#include "scenes/loader_menus.h"

using namespace engine;
using Kelvo::Events::EventManager;

namespace {

// Every drag the racing hub carries. The hub never drops handlers, so one recorder serves the whole
// test program and is cleared before each test.
struct DragRecorder {
    std::vector<Vec3> drags;
    void OnDrag(Vec3 movement) { drags.push_back(movement); }

    static DragRecorder& Fresh() {
        // The initializer runs on the first call only, so the recorder is bound to the hub once. A
        // second binding would record each drag twice and double the totals that tests add up.
        static std::shared_ptr<DragRecorder> recorder = [] {
            auto r = std::make_shared<DragRecorder>();
            EventManager::OnInputDrag() += Kelvo::Events::Bind(r, &DragRecorder::OnDrag);
            return r;
        }();
        recorder->drags.clear();
        return *recorder;
    }
};

// Stands in for the player racer: counts the starts that the game manager hands on.
class StartCountingPlayer : public KxPlayerController {
  public:
    int starts = 0;
    // The base method is not called, so a start is counted but the racer's own start does not run.
    void StartGame() override { ++starts; }
};

// The parts of a level scene the menus talk to, around the menus themselves.
struct Level {
    scenes::BuiltLevelMenus menus;
    Ref<StartCountingPlayer> player;
    // Goes up with each build of the scene, which is how tests see a reload: 1 after opening, 2
    // after a restart.
    int builds = 0;

    void Build() {
        ++builds;
        GameObject::Create("Player")->AddComponent<Health>();
        // The game manager, left asleep: only its hand-over to the racer and the camera is used.
        auto managerObject = GameObject::Create("GameManager");
        // Switched off before the components are added, so that they are added to an inactive
        // object and stay asleep.
        managerObject->SetActive(false);
        auto manager = managerObject->AddComponent<GameManager>();
        player = managerObject->AddComponent<StartCountingPlayer>();
        manager->_playerController = player;
        manager->_cameraController = managerObject->AddComponent<KxCameraController>();
        // Set by hand, so the tests do not depend on the sleeping manager to publish itself.
        GameManager::instance = manager;
        auto controller = GameObject::Create("GameState")->AddComponent<GameStateController>();

        menus = scenes::BuildLevelMenus({std::make_shared<GameConfig>(), nullptr});
        // Can be wired only now, because the panel is made by the menus' builder.
        controller->gameOverPanel = menus.gameOverPanel;
    }
};

// Shared edges count as inside, so a control may touch the border of the screen.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.xMin() >= outer.xMin() && inner.yMin() >= outer.yMin() && inner.xMax() <= outer.xMax() &&
           inner.yMax() <= outer.yMax();
}
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
// The comparisons are strict, so rectangles that only share an edge do not overlap: spans 0 to 10
// and 10 to 20 are apart.
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

class LevelMenusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Settings::DeleteAll();
        hub = &DragRecorder::Fresh();
    }
    void TearDown() override { Settings::DeleteAll(); }

    // The level at build index 1 of a two-scene build, after its first frame.
    void Open() {
        // An empty scene that only takes index 0, so that the level sits at index 1.
        h.RegisterScene(0, "Loader", [] {});
        h.RegisterScene(1, "Level", [this] { level.Build(); });
        h.LoadScene(1);
        h.Step();
    }
    // Needs Open first. A failed assertion here leaves only this helper; the calling test carries
    // on.
    void StartRun() {
        h.TapOn(*level.menus.playButton);
        ASSERT_EQ(level.player->starts, 1);
    }
    // Counts over the whole recorded log, not just since the last call.
    int Errors() {
        int n = 0;
        for (const LogLine& line : h.log().Lines()) n += line.level == LogLevel::Error;
        return n;
    }
    std::string ErrorText() {
        std::string all;
        for (const LogLine& line : h.log().Lines())
            if (line.level == LogLevel::Error) all += line.text + "\n";
        return all;
    }
    // Reads through to the latest build, so after a reload it gives the new scene's menus.
    const scenes::BuiltLevelMenus& m() const { return level.menus; }

    Harness h;
    Level level;
    // Not owned: it points at the recorder that DragRecorder keeps for the whole program.
    DragRecorder* hub = nullptr;
};

using TextField = Ref<Text> UIManager::*;
using ObjectField = Ref<GameObject> UIManager::*;
using ButtonField = Ref<Button> UIManager::*;

}  // namespace

TEST_F(LevelMenusTest, WiresEveryFieldOfTheMenuComponentAndTheReward) {
    Open();
    const UIManager& ui = *m().uiManager;
    EXPECT_TRUE(ui.inputSlider && ui.startPlaySlider);
    for (TextField f : {&UIManager::NextItemNameTxt, &UIManager::levelNoCount, &UIManager::TotalDiamondTxt,
                        &UIManager::totalDiamondsTextOnTitlePanel, &UIManager::upgradePowerLVLText,
                        &UIManager::upgradeSpeedLVLText, &UIManager::upgradeEarningMultiplierLVLText,
                        &UIManager::upgradePowerCostText, &UIManager::upgradeSpeedCostText,
                        &UIManager::upgradeEarningMultiplierCostText})
        EXPECT_TRUE(ui.*f);
    // Pointers to members let one loop test many fields; a failure gives the line of the check but
    // not which field was empty.
    for (ObjectField f :
         {&UIManager::HUD, &UIManager::TitleInGame, &UIManager::Win, &UIManager::Lose,
          &UIManager::adLoadinPanel, &UIManager::audioObject, &UIManager::BGSoundObject,
          &UIManager::upgradesHolder, &UIManager::powerCostHolder, &UIManager::speedCostHolder,
          &UIManager::earningCostHolder, &UIManager::powerAdHolder, &UIManager::speedAdHolder,
          &UIManager::earningAdHolder, &UIManager::card_panel, &UIManager::btn_card,
          &UIManager::panel_new_character_monster, &UIManager::selection_panel})
        EXPECT_TRUE(ui.*f);
    for (ButtonField f :
         {&UIManager::upgradePowerBtn, &UIManager::upgradeSpeedBtn, &UIManager::upgradeEarningMultiplierBtn})
        EXPECT_TRUE(ui.*f);

    const WinPanelCTL& reward = *m().rewardPanel;
    EXPECT_TRUE(reward.slider && reward.earnedDiamondText && reward.multiplierText &&
                reward.totalDiamondsText && reward.multipliedDiamondsText && reward.sliderAnimator &&
                reward.noThanksButton && reward.rewardButton);
    EXPECT_TRUE(m().healthBar->slider && m().healthBar->fill);
    EXPECT_TRUE(m().input->_configs);
    EXPECT_TRUE(m().freezePanel && m().gameOverPanel && m().canvasManager);

    // A frame and a few more with the menu component awake: no wiring is missing anywhere.
    h.Step(5);
    EXPECT_EQ(Errors(), 0) << ErrorText();
    EXPECT_EQ(UIManager::instance.Get(), m().uiManager.Get());
    // The state before a run: title and upgrades on show, HUD and start slider hidden.
    EXPECT_TRUE(m().title->activeSelf());
    EXPECT_TRUE(m().upgradesHolder->activeSelf());
    EXPECT_FALSE(m().hud->activeSelf());
    EXPECT_FALSE(m().startPlaySlider->gameObject().activeSelf());
    EXPECT_EQ(m().healthSlider->value(), 50.0f);  // half of Health's maximum
}

TEST_F(LevelMenusTest, PlayStartsTheRunAndTheHudRepeatsTheLevelCaption) {
    // Stored before Open, so that the value is in place when the menus are built.
    Settings::SetInt("currentLvlNo", 4);
    Open();
    StartRun();
    EXPECT_FALSE(m().upgradesHolder->activeSelf());
    EXPECT_FALSE(m().title->activeSelf());
    EXPECT_TRUE(m().hud->activeSelf());
    EXPECT_TRUE(h.log().Contains("Start"));
    // The HUD's caption is checked only after a further frame has run.
    h.Step();
    EXPECT_EQ(m().hudLevelCaption->text, "LEVEL 4");
    // With settings cleared, the balance starts at 900; the win and loader tests rely on the same
    // figure.
    EXPECT_EQ(m().balance->text, "900");
}

TEST_F(LevelMenusTest, ADragAnywhereOnTheScreenDuringTheRunReachesTheRacingHub) {
    Open();
    StartRun();
    h.Press({540, 900});
    h.DragTo({700, 900}, 4);
    h.DragTo({620, 400}, 2);
    h.Release();
    ASSERT_FALSE(hub->drags.empty());
    // The drags are added up, so it does not matter how many events a move is split into. From
    // (540, 900) to (620, 400) the sum is 80 across and -500 down, and the detour to x 700 cancels
    // out (160 - 80).
    Vec3 total{};
    for (Vec3 d : hub->drags) total = total + d;
    EXPECT_FLOAT_EQ(total.x, 80.0f);
    EXPECT_FLOAT_EQ(total.y, -500.0f);
    EXPECT_FLOAT_EQ(total.z, 0.0f);
}

TEST_F(LevelMenusTest, DuringTheRunOnlyThePauseButtonTakesThePointerFromTheInputSurface) {
    Open();
    StartRun();
    // Brings the layout up to date before rectangles are read and points are tested.
    Canvas::ForceUpdateCanvases();
    const Rect pause = m().pauseButton->GetComponent<RectTransform>()->ScreenRect();
    int onPause = 0;
    std::vector<std::string> wrong;
    // Samples the screen every 30 pixels, 36 columns by 64 rows. Each point must hit the pause
    // button inside its rectangle and the input surface elsewhere; hitting nothing also counts as
    // wrong.
    for (float y = 5; y < 1920; y += 30)
        for (float x = 5; x < 1080; x += 30) {
            GameObject* hit = EventSystem::RaycastTopmost({x, y});
            const bool inPause = pause.Contains({x, y});
            onPause += inPause;
            if (hit != (inPause ? &m().pauseButton->gameObject() : m().inputSurface.Get()))
                wrong.push_back(std::to_string(int(x)) + "," + std::to_string(int(y)) + " " +
                                (hit ? hit->name : "nothing"));
        }
    // The streamed text is evaluated only on failure, when the list has an entry, so front() is
    // not called on an empty one.
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " points miss the surface, first " << wrong.front();
    // Without this the test would pass with a pause button that no sampled point touches.
    EXPECT_GT(onPause, 0);
}

struct ScreenCase {
    int width, height;
};
class LevelMenusScreenTest : public LevelMenusTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LevelMenusScreenTest, EveryControlIsOnScreenAndNoTwoControlsOfAPanelOverlap) {
    // Set before Open, so the menus are built and laid out for this size.
    h.SetScreenSize(GetParam().width, GetParam().height);
    Open();
    Canvas::ForceUpdateCanvases();
    RectTransform::SyncHierarchy(m().canvas->transform());
    const Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    // Controls grouped by the panel (child of the canvas) that holds them.
    std::map<const GameObject*, std::vector<std::pair<std::string, Rect>>> byPanel;
    // The true argument takes in inactive buttons, so panels hidden at this moment are checked as
    // well.
    for (Transform* panel : m().canvas->transform().children())
        for (const Ref<Button>& button : panel->gameObject().GetComponentsInChildren<Button>(true)) {
            const Rect r = button->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_TRUE(Inside(r, screen)) << button->name() << " under " << panel->gameObject().name;
            byPanel[&panel->gameObject()].emplace_back(button->name(), r);
        }
    // A panel gets an entry only if it holds a button, so this also keeps the loops below from
    // passing with nothing to compare.
    EXPECT_GE(byPanel.size(), 8u);
    // Controls stacked exactly in one place are alternatives, shown one at a time (buy, select and
    // unlock in the shop; a card's price and its reward).
    for (const auto& [panel, buttons] : byPanel)
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(Overlap(buttons[i].second, buttons[j].second) &&
                             !SameRect(buttons[i].second, buttons[j].second))
                    << buttons[i].first << " and " << buttons[j].first << " in " << panel->name;
}

// Three sizes at 9:16 and one taller screen at 9:20.
INSTANTIATE_TEST_SUITE_P(Phones, LevelMenusScreenTest,
                         ::testing::Values(ScreenCase{1080, 1920}, ScreenCase{1080, 2400},
                                           ScreenCase{720, 1280}, ScreenCase{1440, 2560}));

TEST_F(LevelMenusTest, PauseFreezesTimeUntilResumedAndRestartReloadsTheLevel) {
    Open();
    StartRun();
    h.TapOn(*m().pauseButton);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(m().pausePanel->activeSelf());
    // While paused the panel takes the pointer: a drag steers nothing.
    h.Press({540, 900});
    h.DragTo({800, 900});
    h.Release();
    EXPECT_TRUE(hub->drags.empty());

    h.TapOn(*m().resumeButton);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(m().pausePanel->activeSelf());

    // Paused again so that restart is pressed with time stopped; the scale of 1 at the end shows
    // that restarting lifts the pause too.
    h.TapOn(*m().pauseButton);
    h.TapOn(*m().restartButton);
    // The reload is looked for only after another frame, not straight after the tap.
    h.Step();
    EXPECT_EQ(level.builds, 2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(LevelMenusTest, TheLosePanelsControlReloadsTheLevel) {
    Open();
    StartRun();
    // The failure and the panel are triggered by hand, so this covers the control and not what
    // leads to a loss.
    m().uiManager->LevelFailed();
    m().gameOverPanel->SetActive(true);
    h.TapOn(*m().tryAgainButton);
    h.Step();
    EXPECT_EQ(level.builds, 2);
    // Index 1 is the level itself, so the control did not fall back to the loader at 0.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
}

TEST_F(LevelMenusTest, TheFreezePanelStopsSteeringWhileTheHudStaysUsable) {
    Open();
    StartRun();
    m().freezePanel->SetActive(true);
    h.Press({540, 900});
    h.DragTo({800, 900});
    h.Release();
    EXPECT_TRUE(hub->drags.empty());
    // The same panel that keeps drags from the input surface must still let this tap through.
    h.TapOn(*m().pauseButton);
    EXPECT_TRUE(m().pausePanel->activeSelf());
}

TEST_F(LevelMenusTest, TheWinPanelShowsTheRewardAndItsButtonStopsTheMultiplierSlider) {
    Open();
    StartRun();
    // The score goes in before the flag, so that the win is counted with 40 whenever the flag is
    // noticed.
    m().uiManager->levelScore = 40;
    m().uiManager->winner = true;
    // Leaves time for the win panel to appear after the flag is set.
    h.RunSeconds(1.6f);
    ASSERT_TRUE(m().win->activeInHierarchy());
    h.Step();
    EXPECT_EQ(m().rewardPanel->earnedDiamondText->text, "40");
    EXPECT_EQ(m().rewardPanel->multiplierText->text, "1x");
    // The starting 900 plus 40 earned at 1x.
    EXPECT_EQ(m().rewardPanel->totalDiamondsText->text, "940");

    // The slider sweeps on its animator's clock until the reward is taken.
    const float before = m().multiplierSlider->value();
    h.Step(3);
    EXPECT_NE(m().multiplierSlider->value(), before);
    h.TapOn(*m().rewardButton);
    EXPECT_FALSE(m().rewardButton->gameObject().activeSelf());
    // Taking the reward must store the total, not just display it.
    EXPECT_EQ(Settings::GetInt("totalDiamond", 0), 940);
    const float stopped = m().multiplierSlider->value();
    h.Step(5);
    // Compared exactly, since a stopped slider must not move at all.
    EXPECT_EQ(m().multiplierSlider->value(), stopped);
}

TEST_F(LevelMenusTest, AMissingTuningAssetIsAnErrorNamingTheField) {
    // The builder is called directly here and not from a scene's build function, so the test holds
    // a scope of its own.
    ConstructionScope scope;
    try {
        scenes::BuildLevelMenus({});
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("LevelMenusInput.config"), std::string::npos);
    }
}

TEST_F(LevelMenusTest, TheLoaderOpensTheStoredLevelAfterThreeSeconds) {
    Settings::SetInt("currentLvl", 1);
    // Declared outside the build function, which fills it by reference, so the test can read the
    // menus after the scene loads.
    scenes::LoaderMenus loader;
    h.RegisterScene(0, "Loader", [&] { loader = scenes::BuildLoaderMenus(); });
    h.RegisterScene(1, "Level", [this] { level.Build(); });
    h.LoadScene(0);
    h.Step();
    EXPECT_EQ(loader.balance->text, "900");
    EXPECT_EQ(loader.loader->man.Get(), loader.uiManager.Get());
    // The loading bar fills once, never going back, in step with the wait.
    float previous = loader.loadingBar->normalizedValue();
    // One frame has already run, so the bar may be just above zero.
    EXPECT_LT(previous, 0.05f);
    for (int step = 1; step <= 5; ++step) {
        h.RunSeconds(0.5f);
        const float value = loader.loadingBar->normalizedValue();
        EXPECT_GE(value, previous) << step;
        // The bar shows elapsed time over three seconds: after step 3, 1.5 s gives 0.5. The
        // tolerance of 0.02 is about 0.06 s of waiting.
        EXPECT_NEAR(value, step * 0.5f / 3.0f, 0.02f) << step;
        previous = value;
    }
    // Brings the wait to about 2.9 s, where the bar is near 0.97 and the level must not be built
    // yet. The 0.2 s further down passes the three-second mark.
    h.RunSeconds(0.4f);
    EXPECT_GT(loader.loadingBar->normalizedValue(), 0.95f);
    EXPECT_EQ(level.builds, 0);
    h.RunSeconds(0.2f);
    EXPECT_EQ(level.builds, 1);
    EXPECT_EQ(Errors(), 0) << ErrorText();
}
