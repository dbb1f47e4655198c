/*
 * Builds a complete menu scene in code, loads it through the scene manager and checks how the menu
 * component turns stored settings into panels, prices, level loads and racer starts. Menu does the
 * wiring and is run again by each scene load, so the fixture's references follow the newest scene.
 * Stored values set before Open are what the menu starts from, and both the settings and the
 * widgets are checked afterwards. The three upgrades share their checks through a table of member
 * pointers.
 */
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "camera/kx_camera_controller.h"
#include "fish/health.h"
#include "game/flow/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/objects.h"
#include "platform/settings/settings.h"
#include "racers/kx_player_controller.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Stands in for the player racer: counts the starts the game manager hands on.
class StartCountingPlayer : public KxPlayerController {
  public:
    int starts = 0;
    // The base version is not called, so a start only raises the count and sets no racer in
    // motion.
    void StartGame() override { ++starts; }
};

// Everything a level scene wires into its menu component.
struct Menu {
    // These references are overwritten by each Build. A test that needs an object from before a
    // reload has to copy its reference first.
    Ref<UIManager> ui;
    Ref<Health> health;
    Ref<StartCountingPlayer> player;
    Ref<AudioSource> music;
    Ref<GameObject> HUD, title, win, lose, adPanel, upgrades, selection, card;
    Ref<Slider> startSlider;
    Ref<Text> levelCaption, balance, titleBalance;

    // Panels are active unless told otherwise, so finding one hidden after the first frame shows
    // that the menu hid it. The win and selection panels are the ones built hidden.
    static Ref<GameObject> Panel(const char* name, bool active = true) {
        auto panel = GameObject::Create(name);
        panel->SetActive(active);
        return panel;
    }
    static Ref<Text> NewText(const char* name) { return GameObject::Create(name)->AddComponent<Text>(); }

    void Build(bool withCaption) {
        ConstructionScope wiring;
        health = GameObject::Create("Player")->AddComponent<Health>();

        // The game manager, left asleep: only its hand-over to the racer and the camera is used here.
        auto managerObject = GameObject::Create("GameManager");
        // Switched off before the components are added, so that they join an object that is
        // already inactive.
        managerObject->SetActive(false);
        auto manager = managerObject->AddComponent<GameManager>();
        player = managerObject->AddComponent<StartCountingPlayer>();
        manager->_playerController = player;
        manager->_cameraController = managerObject->AddComponent<KxCameraController>();
        // Set by hand because the sleeping manager is not relied on to register itself; the menu's
        // start reaches the counting player through it.
        GameManager::instance = manager;

        auto object = GameObject::Create("UIManager");
        ui = object->AddComponent<UIManager>();
        ui->inputSlider = GameObject::Create("InputSlider")->AddComponent<Slider>();
        startSlider = ui->startPlaySlider = GameObject::Create("StartSlider")->AddComponent<Slider>();
        // The range has to go beyond 1, since a run starts only above that value and the slider
        // test sets 1.5.
        startSlider->maxValue = 2.0f;
        HUD = ui->HUD = Panel("HUD");
        title = ui->TitleInGame = Panel("Title");
        win = ui->Win = Panel("Win", false);
        lose = ui->Lose = Panel("Lose");
        adPanel = ui->adLoadinPanel = Panel("AdLoading");
        // Without a caption both the menu's reference and this struct's stay empty, which is the
        // condition the win panel test needs.
        if (withCaption) levelCaption = ui->levelNoCount = NewText("LevelCaption");
        balance = ui->TotalDiamondTxt = NewText("Balance");
        titleBalance = ui->totalDiamondsTextOnTitlePanel = NewText("TitleBalance");
        auto musicObject = GameObject::Create("BGSound");
        music = musicObject->AddComponent<AudioSource>();
        ui->BGSoundObject = musicObject;
        upgrades = ui->upgradesHolder = Panel("Upgrades");
        ui->upgradePowerLVLText = NewText("PowerLVL");
        ui->upgradeSpeedLVLText = NewText("SpeedLVL");
        ui->upgradeEarningMultiplierLVLText = NewText("EarningLVL");
        ui->upgradePowerCostText = NewText("PowerCost");
        ui->upgradeSpeedCostText = NewText("SpeedCost");
        ui->upgradeEarningMultiplierCostText = NewText("EarningCost");
        ui->upgradePowerBtn = GameObject::Create("PowerBtn")->AddComponent<Button>();
        ui->upgradeSpeedBtn = GameObject::Create("SpeedBtn")->AddComponent<Button>();
        ui->upgradeEarningMultiplierBtn = GameObject::Create("EarningBtn")->AddComponent<Button>();
        ui->powerCostHolder = Panel("PowerCostHolder");
        ui->speedCostHolder = Panel("SpeedCostHolder");
        ui->earningCostHolder = Panel("EarningCostHolder");
        ui->powerAdHolder = Panel("PowerAdHolder");
        ui->speedAdHolder = Panel("SpeedAdHolder");
        ui->earningAdHolder = Panel("EarningAdHolder");
        card = ui->card_panel = Panel("CardPanel");
        selection = ui->selection_panel = Panel("SelectionPanel", false);
        ui->panel_new_character_monster = Panel("NewCharacter");
    }
};

// One upgrade's keys and widgets, to run the same checks over the three.
struct UpgradeSlot {
    // The members are pointers to methods and fields of UIManager, not to one object, so the same
    // table works for the manager of each newly loaded scene.
    const char* name;
    const char* levelKey;
    const char* costKey;
    void (UIManager::*buy)();
    void (UIManager::*reward)();
    Ref<Text> UIManager::*levelText;
    Ref<Text> UIManager::*costText;
    Ref<Button> UIManager::*button;
    Ref<GameObject> UIManager::*costHolder;
    Ref<GameObject> UIManager::*adHolder;
};

// The initialisers follow the field order of UpgradeSlot. The level and cost texts have the same
// type, as do the two holders and the two methods, so swapping a pair would still compile and
// check the wrong widget.
const UpgradeSlot kUpgrades[] = {
    {"power", "upgradePowerLVL", "upgradePowerCost", &UIManager::OnUpgradePower,
     &UIManager::OnUpgradepowerRewared, &UIManager::upgradePowerLVLText, &UIManager::upgradePowerCostText,
     &UIManager::upgradePowerBtn, &UIManager::powerCostHolder, &UIManager::powerAdHolder},
    {"speed", "upgradeSpeedLVL", "upgradeSpeedCost", &UIManager::OnUpgradeSpeed,
     &UIManager::OnUpgradeSpeedRewarded, &UIManager::upgradeSpeedLVLText, &UIManager::upgradeSpeedCostText,
     &UIManager::upgradeSpeedBtn, &UIManager::speedCostHolder, &UIManager::speedAdHolder},
    {"earning", "upgradeEarningMultiplierLVL", "upgradeEarningMultiplierCost",
     &UIManager::OnUpgradeEarningmultiplier, &UIManager::OnUpgradeEarningmultiplierRewarded,
     &UIManager::upgradeEarningMultiplierLVLText, &UIManager::upgradeEarningMultiplierCostText,
     &UIManager::upgradeEarningMultiplierBtn, &UIManager::earningCostHolder, &UIManager::earningAdHolder},
};

class UIManagerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared before each test, so that a key counts as never stored unless the test writes
        // it.
        Settings::DeleteAll();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Done after the base teardown, so that anything stored while the scene goes down is
        // removed as well.
        Settings::DeleteAll();
    }

    // A build of `scenes` scenes (the loader and the levels), all carrying the same menu, with the
    // given scene loaded and its first frame run.
    void Open(int scene = 1, int scenes = 11, bool withCaption = true) {
        // Index 0 is the loader, so 11 scenes make 10 levels with build indices 1 to 10. The
        // caption flag is captured by value because the builder runs later, when a scene is
        // loaded, possibly after this call has returned.
        for (int b = 0; b < scenes; ++b)
            SceneManager::RegisterScene(b, "Scene " + std::to_string(b),
                                        [this, withCaption] { m.Build(withCaption); });
        SceneManager::LoadSceneNow(scene);
        Frames(1);
    }
    // A missing key reads as -1, which keeps "never stored" apart from a stored 0.
    static int Stored(const char* key) { return Settings::GetInt(key, -1); }
    static int ActiveScene() { return SceneManager::GetActiveScene().buildIndex(); }

    Menu m;
};

}  // namespace

TEST_F(UIManagerTest, FirstLaunchShowsTheStartingBalanceAndFirstUpgradesAndFloorsTheCounters) {
    Open();
    EXPECT_TRUE(log.Contains("totalLevels: 10"));
    EXPECT_EQ(m.balance->text, "900");
    EXPECT_EQ(m.titleBalance->text, "900");
    EXPECT_EQ(Stored("currentLvl"), 1);
    EXPECT_EQ(Stored("currentLvlNo"), 1);
    EXPECT_EQ(m.levelCaption->text, "LEVEL 1");
    for (const UpgradeSlot& u : kUpgrades) {
        SCOPED_TRACE(u.name);
        // The reference is dereferenced first because the member pointer needs the manager object
        // itself; the outer parentheses are needed because -> binds tighter than the member
        // access.
        EXPECT_EQ(((*m.ui).*u.levelText)->text, "LVL 1");
        EXPECT_EQ(((*m.ui).*u.costText)->text, "100");
        // 900 diamonds cover the first price of 100, so the cost side shows and the reward side is
        // hidden for all three upgrades.
        EXPECT_TRUE(((*m.ui).*u.costHolder)->activeSelf());
        EXPECT_FALSE(((*m.ui).*u.adHolder)->activeSelf());
        EXPECT_TRUE(((*m.ui).*u.button)->interactable);
    }
    EXPECT_FALSE(m.startSlider->gameObject().activeSelf());
    EXPECT_FALSE(m.adPanel->activeSelf());
    EXPECT_FALSE(m.HUD->activeSelf());
    EXPECT_TRUE(m.title->activeSelf());
    EXPECT_FALSE(m.ui->play);
}

TEST_F(UIManagerTest, ResetPrefsResetsOnlyTheLevelCounters) {
    Settings::SetInt("currentLvl", 7);
    Settings::SetInt("currentLvlNo", 12);
    Settings::SetInt("totalDiamond", 40);
    Settings::SetInt("upgradeSpeedLVL", 3);
    // The scenes are registered here instead of through Open because the reset flag has to be set
    // while the menu is being built, before its first frame reads it.
    for (int b = 0; b < 11; ++b)
        SceneManager::RegisterScene(b, "Scene", [this] {
            m.Build(true);
            m.ui->resetPrefs = true;
        });
    SceneManager::LoadSceneNow(7);
    Frames(1);
    EXPECT_TRUE(log.Contains("RESET"));
    EXPECT_EQ(Stored("currentLvl"), 1);
    EXPECT_EQ(Stored("currentLvlNo"), 1);
    // The balance and the upgrade level survive the reset; only the two level counters go back to
    // 1.
    EXPECT_EQ(m.ui->TotalDiamondValue, 40);
    EXPECT_EQ(m.ui->upgradeSpeedLVLText->text, "LVL 3");
    // 40 diamonds buy nothing: every upgrade offers its reward alternative.
    EXPECT_TRUE(m.ui->speedAdHolder->activeSelf());
    EXPECT_FALSE(m.ui->speedCostHolder->activeSelf());
}

// The two counters are separate: level is the build index to load and wraps round, while levelNo
// keeps rising. Level 10 with number 25 becomes level 5 with number 26.
struct NextCase {
    int level, levelNo;
    int newLevel, newLevelNo;
    const char* line;
};

class UIManagerNextTest : public UIManagerTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(UIManagerNextTest, AdvancesBothCountersAndAfterTheLastLevelGoesOnFromLevelFive) {
    const NextCase& c = GetParam();
    Settings::SetInt("currentLvl", c.level);
    Settings::SetInt("currentLvlNo", c.levelNo);
    Open(c.level);
    // Dropping the lines of the first load leaves only what is logged from Next onwards.
    log.Clear();
    m.ui->Next();
    Frames(1);
    EXPECT_EQ(Stored("currentLvl"), c.newLevel);
    EXPECT_EQ(Stored("currentLvlNo"), c.newLevelNo);
    EXPECT_TRUE(log.Contains(c.line));
    EXPECT_EQ(ActiveScene(), c.newLevel);
}

// In a build of 11 scenes, index 10 is the last: 10 + 1 has no scene and goes to 5, while 9 + 1 =
// 10 is still loaded. The largest int stays as it is instead of overflowing, and the level still
// advances from 3 to 4.
INSTANTIATE_TEST_SUITE_P(ElevenScenes, UIManagerNextTest,
                         ::testing::Values(NextCase{10, 10, 5, 11, "More"}, NextCase{3, 3, 4, 4, "Less"},
                                           NextCase{9, 14, 10, 15, "Less"}, NextCase{10, 25, 5, 26, "More"},
                                           NextCase{3, 2147483647, 4, 2147483647,
                                                    "Less"}));  // stops at the top

TEST_F(UIManagerTest, NextPastTheLastLevelOfABuildWithoutLevelFiveStartsAgainFromTheFirst) {
    // With 4 scenes, the step from 3 to 4 leaves the build and index 5 is missing too, so level 1
    // is next. With 6 scenes, index 5 exists and is also the last, so the same level is loaded
    // again.
    struct {
        int scenes, last, next;
    } cases[] = {{4, 3, 1}, {6, 5, 5}};  // three levels: no build index 5; five levels: it is the last
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenes);
        Settings::DeleteAll();
        // The scenes of the previous case are dropped, so that the build has exactly this case's
        // number of scenes.
        SceneManager::ClearBuild();
        Settings::SetInt("currentLvl", c.last);
        Open(c.last, c.scenes);
        m.ui->Next();
        Frames(1);
        EXPECT_EQ(Stored("currentLvl"), c.next);
        EXPECT_EQ(ActiveScene(), c.next);
    }
}

struct PlayCase {
    int stored;  // 0: never stored
    int loaded;
    std::vector<std::string> lines;
};

class UIManagerPlayTest : public UIManagerTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(UIManagerPlayTest, LoadsTheStoredLevelAndStartsAgainFromOneBeyondTheLast) {
    const PlayCase& c = GetParam();
    Open(0);  // the loader
    // Written after the loader's first frame, so that Play is what meets an out-of-range value
    // such as 15.
    if (c.stored > 0) Settings::SetInt("currentLvl", c.stored);
    log.Clear();
    m.ui->Play();
    // The lines are compared before another frame runs, so what the next scene logs at its start
    // is not counted.
    EXPECT_EQ(log.Lines().size(), c.lines.size());
    // A failed size check does not end the test, so the loop stops at the shorter of the two
    // lists.
    for (size_t i = 0; i < c.lines.size() && i < log.Lines().size(); ++i)
        EXPECT_EQ(log.Lines()[i].text, c.lines[i]);
    Frames(1);
    EXPECT_EQ(ActiveScene(), c.loaded);
    EXPECT_EQ(Stored("currentLvl"), c.loaded);
}

// Level 10 is the last and loads normally; 11 is the first value beyond it and falls back to 1.
// The fallback logs "More" alone, without the "Play " line.
INSTANTIATE_TEST_SUITE_P(TenLevels, UIManagerPlayTest,
                         ::testing::Values(PlayCase{15, 1, {"More"}}, PlayCase{4, 4, {"Play ", "Less4"}},
                                           PlayCase{10, 10, {"Play ", "Less10"}}, PlayCase{11, 1, {"More"}}));

TEST_F(UIManagerTest, AnExactBalanceBuysTheUpgradeAndLeavesNothing) {
    for (const UpgradeSlot& u : kUpgrades) {
        SCOPED_TRACE(u.name);
        // Each round starts from empty settings, otherwise the level and price stored for the
        // previous upgrade would carry over.
        Settings::DeleteAll();
        Settings::SetInt("totalDiamond", 100);
        Open();
        EXPECT_TRUE(((*m.ui).*u.costHolder)->activeSelf());  // affordable at exactly the price
        ((*m.ui).*u.buy)();
        EXPECT_EQ(m.ui->TotalDiamondValue, 0);
        EXPECT_EQ(Stored("totalDiamond"), 0);
        EXPECT_EQ(m.balance->text, "0");
        EXPECT_EQ(m.titleBalance->text, "0");
        // One purchase moves the level from 1 to 2 and the price from 100 to 200, and both are
        // stored at once.
        EXPECT_EQ(Stored(u.levelKey), 2);
        EXPECT_EQ(Stored(u.costKey), 200);
        EXPECT_EQ(((*m.ui).*u.levelText)->text, "LVL 2");
        EXPECT_EQ(((*m.ui).*u.costText)->text, "200");
        EXPECT_TRUE(((*m.ui).*u.adHolder)->activeSelf());
        EXPECT_FALSE(((*m.ui).*u.costHolder)->activeSelf());
        // Being out of reach swaps the holders but does not disable the button.
        EXPECT_TRUE(((*m.ui).*u.button)->interactable);
        // The refresh after the purchase shows every upgrade as out of reach.
        for (const UpgradeSlot& other : kUpgrades) EXPECT_TRUE(((*m.ui).*other.adHolder)->activeSelf());
    }
}

TEST_F(UIManagerTest, AnUnaffordableUpgradeOnlyRefreshesThePanel) {
    Settings::SetInt("totalDiamond", 99);
    Open();
    // Disabled by hand first, so that finding it enabled again proves the refused purchase still
    // ran the refresh.
    m.ui->upgradeSpeedBtn->interactable = false;
    m.ui->OnUpgradeSpeed();
    EXPECT_EQ(m.ui->TotalDiamondValue, 99);
    // A refusal stores neither key: "LVL 1" comes from the default for a missing level, not from a
    // saved value.
    EXPECT_EQ(Stored("upgradeSpeedLVL"), -1);
    EXPECT_EQ(Stored("upgradeSpeedCost"), -1);
    EXPECT_EQ(m.ui->upgradeSpeedLVLText->text, "LVL 1");
    EXPECT_TRUE(m.ui->upgradeSpeedBtn->interactable);
}

TEST_F(UIManagerTest, PricesAndLevelsClimbByOneStepPerPurchase) {
    Open();                  // 900 diamonds
    m.ui->OnUpgradePower();  // 100
    m.ui->OnUpgradePower();  // 200
    m.ui->OnUpgradePower();  // 300
    // The price rises by 100 each time: 900 - 100 - 200 - 300 leaves 300, and the next price is
    // 400. The other two upgrades keep their own price of 100.
    EXPECT_EQ(m.ui->TotalDiamondValue, 300);
    EXPECT_EQ(Stored("upgradePowerLVL"), 4);
    EXPECT_EQ(Stored("upgradePowerCost"), 400);
    m.ui->OnUpgradePower();  // 400 > 300: refused
    EXPECT_EQ(m.ui->TotalDiamondValue, 300);
    EXPECT_TRUE(m.ui->powerAdHolder->activeSelf());
    EXPECT_TRUE(m.ui->speedCostHolder->activeSelf());  // 100 still affordable
}

TEST_F(UIManagerTest, ARewardedUpgradeKeepsTheBalanceAndLocksThePanelUntilTheNextRefresh) {
    for (const UpgradeSlot& u : kUpgrades) {
        SCOPED_TRACE(u.name);
        Settings::DeleteAll();
        Open();
        ((*m.ui).*u.reward)();
        // The reward raises level and price just as a purchase does but takes no diamonds.
        EXPECT_EQ(m.ui->TotalDiamondValue, 900);
        EXPECT_EQ(Stored("totalDiamond"), 900);
        EXPECT_EQ(Stored(u.levelKey), 2);
        EXPECT_EQ(Stored(u.costKey), 200);
        EXPECT_EQ(((*m.ui).*u.levelText)->text, "LVL 2");
        EXPECT_EQ(((*m.ui).*u.costText)->text, "200");
        // Both holders are hidden and the button is locked, a state that neither a purchase nor a
        // refusal leaves behind.
        EXPECT_FALSE(((*m.ui).*u.adHolder)->activeSelf());
        EXPECT_FALSE(((*m.ui).*u.costHolder)->activeSelf());
        EXPECT_FALSE(((*m.ui).*u.button)->interactable);
        // The refresh ends the lock and compares the balance with the new price: 900 covers 200,
        // so the cost side returns.
        m.ui->OnUpgradeInit();
        EXPECT_TRUE(((*m.ui).*u.costHolder)->activeSelf());
        EXPECT_TRUE(((*m.ui).*u.button)->interactable);
    }
}

TEST_F(UIManagerTest, ScoringAddsHalfTheScoreToHealthAndSetsTheRankClimb) {
    Open();
    EXPECT_EQ(m.ui->rankIncreament, 2);  // nothing scored yet
    // Half of 7 is 3 in whole numbers, which takes the health from 50 to 53. The climb of 2 is
    // replaced by a value worked out from the level's score.
    m.ui->updateScore(7);
    EXPECT_EQ(m.ui->levelScore, 7);
    EXPECT_FLOAT_EQ(m.health->currentHealth, 53.0f);
    EXPECT_EQ(m.ui->rankIncreament, 0);
    m.ui->updateScore(1);  // halves to 0: logged and applied all the same
    EXPECT_EQ(m.ui->levelScore, 8);
    EXPECT_EQ(m.ui->rankIncreament, 0);
    EXPECT_FLOAT_EQ(m.health->currentHealth, 53.0f);
    // Both calls so far logged the same fraction, 53 of 100, because the second one added nothing.
    EXPECT_EQ(log.Count("Current Health: 0.53"), 2);
    // The climb follows the total and not the single score: 8 + 2 = 10 gives 1, where 7 and 8 gave
    // 0.
    m.ui->updateScore(2);
    EXPECT_EQ(m.ui->rankIncreament, 1);
}

TEST_F(UIManagerTest, StartGameShowsTheRunDisplayAndStartsTheRacer) {
    Open();
    m.ui->OnUpgradePlayBTN();
    EXPECT_TRUE(log.Contains("Start"));
    EXPECT_TRUE(m.HUD->activeSelf());
    EXPECT_FALSE(m.title->activeSelf());
    EXPECT_FALSE(m.lose->activeSelf());
    EXPECT_FALSE(m.upgrades->activeSelf());
    EXPECT_TRUE(m.ui->play);
    // The start passes through the game manager to the counting player, so this also covers the
    // hand-over.
    EXPECT_EQ(m.player->starts, 1);
    // No frame has run since the call, so the banner step is still waiting.
    EXPECT_TRUE(m.ui->IsInvoking("Banner"));
}

TEST_F(UIManagerTest, ReviveClearsTheLoserFlagAndStartsAgain) {
    Open();
    m.ui->loser = true;
    m.ui->OnReviveReward();
    EXPECT_FALSE(m.ui->loser);
    // Nothing was started earlier in this test, so the one start comes from the revive itself.
    EXPECT_EQ(m.player->starts, 1);
}

TEST_F(UIManagerTest, AStartSliderAboveOneStartsTheRunInEveryFrame) {
    Open();
    m.startSlider->SetValue(1.0f);  // not above 1
    Frames(2);
    EXPECT_EQ(m.player->starts, 0);
    // The menu checks the slider each frame and does not remember having started: three frames at
    // 1.5 give three starts and three log lines.
    m.startSlider->SetValue(1.5f);
    Frames(3);
    EXPECT_EQ(m.player->starts, 3);
    EXPECT_EQ(log.Count("Start Play Slider: 1.5"), 3);
    // The slider still stands at 1.5, so the loading flag alone stops further starts.
    m.ui->onLoading = true;
    Frames(2);
    EXPECT_EQ(m.player->starts, 3);
}

TEST_F(UIManagerTest, AWonRunHidesTheHUDAtOnceAndShowsTheWinPanelAfterOneAndAHalfSeconds) {
    Open();
    // Starting shows the run display first, so that hiding it on the win is a visible change.
    m.ui->StartGame();
    m.ui->winner = true;
    Frames(1);
    // Read after the frame in which the menu notices the flag, because the delay runs from there.
    // The wait loops below have time limits, so a panel that never changes fails the test instead
    // of hanging it.
    const float wonAt = Time::time();
    EXPECT_FALSE(m.HUD->activeSelf());
    while (!m.win->activeSelf() && Time::time() < wonAt + 5.0f) Frames(1);
    EXPECT_NEAR(Time::time() - wonAt, 1.5f, 1e-4f);
    // The advert step comes adDelay (3 s) after the first showing, and only once in the scene.
    const float shownAt = Time::time();
    // The menu hid this panel at its start, so it is shown by hand to make the advert step's
    // hiding visible.
    m.adPanel->SetActive(true);
    while (m.adPanel->activeSelf() && Time::time() < shownAt + 10.0f) Frames(1);
    EXPECT_NEAR(Time::time() - shownAt, 3.0f, 1e-4f);
    m.adPanel->SetActive(true);
    // 300 frames of 0.02 s are 6 s, twice the advert delay, so a repeated step would have hidden
    // the panel by now.
    Frames(300);
    EXPECT_TRUE(m.adPanel->activeSelf());
}

TEST_F(UIManagerTest, ASceneWithoutALevelCaptionNeverShowsItsWinPanel) {
    Open(1, 11, false);
    m.ui->winner = true;
    // 200 frames are 4 s, well past the 1.5 s after which a scene with a caption shows the panel.
    Frames(200);
    EXPECT_FALSE(m.win->activeSelf());
}

TEST_F(UIManagerTest, LossAndWinPanelsAndTheMusicVolume) {
    Open();
    m.ui->StartGame();
    m.ui->LevelFailed();
    EXPECT_FALSE(m.HUD->activeSelf());
    EXPECT_TRUE(m.lose->activeSelf());
    // Called directly, the panel shows at once, without the delay that follows the winner flag.
    m.ui->ShowWinPanel();
    EXPECT_TRUE(m.win->activeSelf());
    EXPECT_FLOAT_EQ(m.music->volume(), 0.0f);
    m.ui->SoundOn();
    EXPECT_FLOAT_EQ(m.music->volume(), 1.0f);
}

TEST_F(UIManagerTest, AgainReloadsTheActiveLevel) {
    Open(6);
    // A copy is kept because the reload overwrites m.ui with the new scene's manager.
    auto first = m.ui;
    m.ui->Again();
    Frames(1);
    EXPECT_EQ(ActiveScene(), 6);
    // The scene index is the same before and after, so the old manager being gone is what proves a
    // real reload.
    EXPECT_FALSE(first);
    EXPECT_TRUE(UIManager::instance.Is(m.ui));
}

TEST_F(UIManagerTest, ASecondManagerInTheSceneRemovesItsWholeObject) {
    Open();
    auto extra = GameObject::Create("SecondMenu");
    auto second = extra->AddComponent<UIManager>();
    Frames(1);
    EXPECT_TRUE(UIManager::instance.Is(m.ui));
    // The reference to the object itself is empty, so the duplicate removed its whole object and
    // not just its component, while the first manager stayed the registered one.
    EXPECT_FALSE(extra);
}
