/*
 * Checks a character card that offers a paid unlock, a rewarded unlock or neither, depending on
 * the stored balance and unlock state. Each test prepares the settings, loads a scene that builds
 * the menu and card afresh, and runs one frame before reading the two holders. The unlock tests
 * then call the card directly and compare the settings store with what the card and menu hold.
 */
#include "ui/unlock_dino_ctl.h"

#include <gtest/gtest.h>

#include "platform/core/objects.h"
#include "platform/settings/settings.h"
#include "support/engine_fixture.h"
#include "wired_menu.h"

using namespace engine;
using menu_test::WiredMenu;

namespace {

// A level with its menu and one character card, costing 500, for character 3.
class CardTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // An in-memory database starts each test with no saved balance or unlock.
        Settings::Open(":memory:");
        // The builder runs at load time, so unlockedInScene must be set before OpenCard.
        SceneManager::RegisterScene(1, "Level", [this] {
            // Holds back waking until the fields below are assigned; otherwise the card would wake
            // without its price, texts and holders.
            ConstructionScope wiring;
            menu = WiredMenu{};
            menu.Build();
            auto cardObject = GameObject::Create("Card");
            card = cardObject->AddComponent<UnlockDinoCTL>();
            card->cost = 500;
            card->DinoIndex = 3;
            card->isDinoCompletelyUnlocked = unlockedInScene;
            card->watchAd = WiredMenu::Panel("WatchAd");
            card->cost_holder = WiredMenu::Panel("CostHolder");
            card->unlock_costText = WiredMenu::NewText("Cost");
        });
    }
    // A negative balance writes nothing, so the card falls back on the starting 900; 0 is stored
    // as a real balance.
    void OpenCard(int balance) {
        if (balance >= 0) Settings::SetInt("totalDiamond", balance);
        SceneManager::LoadSceneNow(1);
        Frames(1);
    }
    bool AdShown() const { return card->watchAd->activeSelf(); }
    bool CostShown() const { return card->cost_holder->activeSelf(); }

    bool unlockedInScene = false;
    WiredMenu menu;
    Ref<UnlockDinoCTL> card;
};

struct CardCase {
    const char* name;
    int balance;  // -1: none stored
    int storedDino;
    bool unlockedInScene;
    bool adShown, costShown, unlocked;
};

class CardStartTest : public CardTest, public ::testing::WithParamInterface<CardCase> {};

}  // namespace

TEST_P(CardStartTest, ACardShowsItsPriceTheRewardOrNeither) {
    const CardCase& c = GetParam();
    unlockedInScene = c.unlockedInScene;
    // 0 leaves the key unwritten, as for a player who never unlocked this character.
    if (c.storedDino) Settings::SetInt("Dino3", c.storedDino);
    OpenCard(c.balance);
    EXPECT_EQ(card->unlock_costText->text, "500");
    EXPECT_EQ(AdShown(), c.adShown);
    EXPECT_EQ(CostShown(), c.costShown);
    EXPECT_EQ(card->isDinoCompletelyUnlocked, c.unlocked);
}

// The price is 500: a balance of exactly 500 shows the cost, 499 shows the ad. An unlock from
// either the store or the scene hides both, even at balance 0.
INSTANTIATE_TEST_SUITE_P(Cards, CardStartTest,
                         ::testing::Values(CardCase{"NewPlayer", -1, 0, false, false, true, false},
                                           CardCase{"ExactBalance", 500, 0, false, false, true, false},
                                           CardCase{"TooPoor", 499, 0, false, true, false, false},
                                           CardCase{"StoredUnlocked", 0, 1, false, false, false, true},
                                           CardCase{"UnlockedInScene", 0, 0, true, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardTest, APaidUnlockOf500From900Leaves400StoredAndShown) {
    OpenCard(-1);
    card->UnlockDino();
    EXPECT_EQ(Settings::GetInt("totalDiamond"), 400);
    EXPECT_EQ(menu.ui->TotalDiamondValue, 400);
    EXPECT_EQ(menu.ui->TotalDiamondTxt->text, "400");
    EXPECT_EQ(menu.ui->totalDiamondsTextOnTitlePanel->text, "400");
    EXPECT_EQ(Settings::GetInt("Dino3"), 1);
    EXPECT_TRUE(card->isDinoCompletelyUnlocked);
    EXPECT_FALSE(AdShown());
    EXPECT_FALSE(CostShown());
}

TEST_F(CardTest, ThePaidUnlockReadsTheStoredBalanceAndDoesNothingWhenItFallsShort) {
    OpenCard(600);
    // Spent elsewhere after the card came up: the card still offers its price, but the store decides.
    Settings::SetInt("totalDiamond", 499);
    card->UnlockDino();
    EXPECT_EQ(Settings::GetInt("totalDiamond"), 499);
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(Settings::GetInt("Dino3", -1), -1);
    EXPECT_FALSE(card->isDinoCompletelyUnlocked);
    EXPECT_TRUE(CostShown());
}

TEST_F(CardTest, ARewardedUnlockIsFreeAndHidesBothHolders) {
    OpenCard(100);
    ASSERT_TRUE(AdShown());
    card->UnlockDinoOnRewrded();
    EXPECT_EQ(Settings::GetInt("Dino3"), 1);
    // The 100 diamonds, too few for the price, must survive the unlock untouched.
    EXPECT_EQ(Settings::GetInt("totalDiamond"), 100);
    EXPECT_EQ(menu.ui->TotalDiamondValue, 100);
    EXPECT_TRUE(card->isDinoCompletelyUnlocked);
    EXPECT_FALSE(AdShown());
    EXPECT_FALSE(CostShown());
}
