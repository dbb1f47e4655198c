#include "ui/win_panel_ctl.h"

#include <gtest/gtest.h>

#include "platform/core/objects.h"
#include "platform/settings/settings.h"
#include "support/engine_fixture.h"
#include "wired_menu.h"

using namespace engine;
using menu_test::WiredMenu;

namespace {

// Level scenes 1 to 3, each with its menu and, inside the hidden win panel, the reward panel.
class WinPanelTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A private store: parallel suites never share progress.
        Settings::Open(":memory:");
        for (int b = 1; b <= 3; ++b)
            SceneManager::RegisterScene(b, "Level", [this] {
                ConstructionScope wiring;
                menu = WiredMenu{};
                menu.Build();
                auto panel = GameObject::Create("RewardPanel", &menu.win->transform());
                reward = panel->AddComponent<WinPanelCTL>();
                auto sliderObject = GameObject::Create("Multiplier", &panel->transform());
                reward->slider = sliderObject->AddComponent<Slider>();
                reward->sliderAnimator = sliderObject->AddComponent<Animator>();
                reward->earnedDiamondText = menu.NewText("Earned");
                reward->multiplierText = menu.NewText("Multiplier");
                reward->totalDiamondsText = menu.NewText("Total");
                reward->multipliedDiamondsText = menu.NewText("Multiplied");
                reward->noThanksButton = GameObject::Create("NoThanks", &panel->transform());
                reward->rewardButton = GameObject::Create("Reward", &panel->transform());
            });
    }

    // Opens level 1 with the run's score and shows the win panel; returns after the panel's first frame.
    void ShowPanel(int levelScore) {
        SceneManager::LoadSceneNow(1);
        Frames(1);
        menu.ui->levelScore = levelScore;
        menu.win->SetActive(true);
        Frames(1);
    }
    static int ActiveIndex() { return SceneManager::GetActiveScene().buildIndex(); }

    WiredMenu menu;
    Ref<WinPanelCTL> reward;
};

struct PayCase {
    int storedBalance;  // -1: nothing stored yet
    int levelScore;
    int total;
};

class PayTest : public WinPanelTest, public ::testing::WithParamInterface<PayCase> {};

}  // namespace

TEST_P(PayTest, ShowsTheRunsDiamondsAndStoresTheNewBalanceThreeSecondsLater) {
    const PayCase& c = GetParam();
    if (c.storedBalance >= 0) Settings::SetInt("totalDiamond", c.storedBalance);
    ShowPanel(c.levelScore);
    EXPECT_EQ(reward->earnedDiamondText->text, std::to_string(c.levelScore));
    EXPECT_EQ(reward->multiplierText->text, "1x");
    EXPECT_EQ(reward->multipliedDiamondsText->text, std::to_string(c.levelScore));
    EXPECT_EQ(reward->totalDiamondsText->text, std::to_string(c.total));

    Frames(149);
    EXPECT_EQ(Settings::GetInt("totalDiamond", -1), c.storedBalance);
    EXPECT_EQ(ActiveIndex(), 1);
    Frames(1);
    EXPECT_EQ(Settings::GetInt("totalDiamond", -1), c.total);
    EXPECT_EQ(Settings::GetInt("currentLvlNo", 0), 2);
    EXPECT_EQ(ActiveIndex(), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, PayTest,
                         ::testing::Values(PayCase{-1, 0, 900},  // a run that ate nothing pays nothing
                                           PayCase{900, 40, 940}, PayCase{120, 7, 127}));

TEST_F(WinPanelTest, NoThanksStoresAtOnceAndALaterRewardOnlyNotesIt) {
    ShowPanel(40);
    Frames(50);
    reward->OnThanksForDiamonds();
    EXPECT_EQ(Settings::GetInt("totalDiamond", -1), 940);
    reward->OnCoinMultiplierRewarded();
    EXPECT_EQ(reward->sliderAnimator->speed(), 1.0f);
    EXPECT_TRUE(reward->rewardButton->activeSelf());
    // The first routine still moves on 3 s after the first frame.
    Frames(99);
    EXPECT_EQ(ActiveIndex(), 1);
    Frames(1);
    EXPECT_EQ(ActiveIndex(), 2);
    EXPECT_EQ(Settings::GetInt("totalDiamond", -1), 940);
}

TEST_F(WinPanelTest, ARewardStopsTheSliderHidesItsButtonAndALaterNoThanksIsIgnored) {
    ShowPanel(40);
    reward->OnCoinMultiplierRewarded();
    EXPECT_EQ(reward->sliderAnimator->speed(), 0.0f);
    EXPECT_FALSE(reward->rewardButton->activeSelf());
    EXPECT_EQ(Settings::GetInt("totalDiamond", -1), 940);
    Settings::SetInt("totalDiamond", 5);  // a second store would show here
    reward->OnThanksForDiamonds();
    reward->OnCoinMultiplierRewarded();
    EXPECT_EQ(Settings::GetInt("totalDiamond", -1), 5);
}

TEST_F(WinPanelTest, ASecondPanelControllerRemovesItsWholeObject) {
    ShowPanel(0);
    auto extra = GameObject::Create("ExtraPanel");
    auto second = extra->AddComponent<WinPanelCTL>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_FALSE(extra);
    EXPECT_TRUE(WinPanelCTL::instance.Is(reward));
}
