// A whole game around the shop and the rank ladder, headless at the fixed step: a won level climbs
// the ladder by the level's rank climb, and the next level's shop sells a form that the run then
// starts in. Buttons are tapped where they are on screen; the autoplay bot steers.
#include <gtest/gtest.h>

#include "app/autoplay_bot.h"
#include "fish/interaction_controller.h"
#include "game_run.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "ui/rank_animation_controller.h"

namespace {

using namespace engine;
using game_test::GameRun;

class ShopScenario : public GameRun {
  protected:
    static InteractionController& Fish() { return *FindObjectOfType<InteractionController>(); }
    // A second finger: the bot's may still be down from the level before.
    void Tap(const char* name) { harness.TapOn(ButtonNamed(name), 1); }
    static bool Shown(const char* name) {
        auto object = FindGameObject(name);
        return object && object->activeInHierarchy();
    }
};

}  // namespace

TEST_F(ShopScenario, AWonLevelClimbsTheLadderAndTheNextLevelsRunStartsInABoughtForm) {
    harness.SetSeed(1);
    harness.LoadScene(1);
    harness.Step(5);
    TapPlay();
    ASSERT_TRUE(Menu().play);
    app::AutoplayBot bot;
    ASSERT_TRUE(RunUntil([] { return Won(); }, 60.0f, [&] { bot.BeforeFrame(); })) << LogTail();
    const int score = Menu().levelScore;
    const int climb = Menu().rankIncreament;
    ASSERT_GT(score, 0);
    EXPECT_EQ(climb, score / 10);

    // The ladder comes with the win panel; the climb is stored at once and counted on the row.
    ASSERT_TRUE(RunUntil([] { return WinPanelShown(); }, 2.0f));
    harness.Step();
    EXPECT_EQ(Settings::GetInt("CurrentPosition"), 9970 - climb);
    auto ladder = FindObjectOfType<RankAnimationController>();
    ASSERT_TRUE(ladder && ladder->PlayerRow());
    Text& rank = *ladder->PlayerRow()->transform().Find("Rank Bg/txtRank")->gameObject().GetComponent<Text>();
    EXPECT_EQ(rank.text, "9970");
    harness.Step(140);  // 2.8 s on, before the reward panel moves on
    EXPECT_EQ(SceneIndex(), 1);
    EXPECT_EQ(rank.text, std::to_string(9970 - climb));

    // The next level: the shop from the title's FISH control, the second form bought and selected.
    ASSERT_TRUE(RunUntil([] { return SceneIndex() == 2; }, 1.0f));
    harness.Step(5);
    const int balance = 900 + score;
    ASSERT_EQ(Menu().TotalDiamondValue, balance);
    Tap("CardButton");
    harness.Step();
    ASSERT_TRUE(Shown("SelectionPanel"));
    EXPECT_FALSE(Shown("PlayButton"));
    Tap("RightArrow");
    EXPECT_EQ(Fish().currentFish, 1);
    ASSERT_TRUE(Shown("BuyButton"));
    Tap("BuyButton");
    EXPECT_EQ(Settings::GetInt("fish1"), 1);
    EXPECT_EQ(Settings::GetInt("totalDiamond"), balance - 500);
    EXPECT_EQ(Menu().TotalDiamondValue, balance - 500);
    Tap("SelectButton");
    harness.Step();
    EXPECT_FALSE(Shown("SelectionPanel"));
    ASSERT_TRUE(Shown("PlayButton"));

    // The run starts, and goes on, in the bought form.
    Tap("PlayButton");
    ASSERT_TRUE(Menu().play);
    harness.Step(50);
    EXPECT_EQ(Fish().currentFish, 1);
    EXPECT_EQ(Fish().fishStatus, FishKind::dorry);
    EXPECT_TRUE(Fish().activeFish[1]->activeSelf());
    EXPECT_FALSE(Fish().activeFish[0]->activeSelf());
}

TEST_F(ShopScenario, LeavingTheShopOnAFormNotOwnedBringsTheOwnedOneBack) {
    harness.LoadScene(1);
    harness.Step(5);
    harness.TapOn(ButtonNamed("CardButton"));
    harness.Step();
    for (int i = 0; i < 3; ++i) harness.TapOn(ButtonNamed("RightArrow"));
    ASSERT_EQ(Fish().currentFish, 3);
    ASSERT_TRUE(Shown("UnlockButton"));
    harness.TapOn(ButtonNamed("BackButton"));
    harness.Step();
    EXPECT_FALSE(Shown("SelectionPanel"));
    EXPECT_EQ(Fish().currentFish, 0);
    EXPECT_EQ(Fish().fishStatus, FishKind::nemo);
    TapPlay();
    EXPECT_TRUE(Menu().play);
}
