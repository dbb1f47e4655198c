/*
 * Drives the fish-selection panel through its public button handlers and checks what a player
 * would see: which of the select, buy and unlock controls shows, which form is live and what is
 * stored. Ownership and balance must be stored before OpenShop, which loads the level and runs the
 * panel's first frame. The forms cost 0, 500, 900, 1000, 2000 and 5000 diamonds, and the expected
 * values follow from that list.
 */
#include "ui/fish_selection_controller.h"

#include <gtest/gtest.h>

#include "shop_fixture.h"

using namespace engine;
using shop_test::ShopTest;

namespace {

class FishSelectionTest : public ShopTest {};

}  // namespace

TEST_F(FishSelectionTest, OnFirstLaunchTheFirstFormIsOwnedAndSelectable) {
    Settings::SetInt("fish0", 0);  // even a stored "not owned" is overwritten when the panel is created
    OpenShop();
    EXPECT_EQ(Settings::GetInt("fish0"), 1);
    EXPECT_EQ(Shown(), "select");
    EXPECT_FALSE(left->interactable);
    EXPECT_TRUE(right->interactable);
    EXPECT_FALSE(play->gameObject().activeSelf());
    EXPECT_EQ(shop->priceText->text, "before");
}

struct BrowseCase {
    const char* name;
    int balance;
    int rightSteps;  // from form 0
    std::vector<int> owned;
    const char* shown;
    const char* priceText;
    bool leftInteractable, rightInteractable;
};

class BrowseTest : public ShopTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(BrowseTest, TheShownFormsControlsFollowOwnershipAndBalance) {
    const BrowseCase& c = GetParam();
    for (int form : c.owned) Settings::SetInt("fish" + std::to_string(form), 1);
    OpenShop(c.balance);
    // Browsing goes one form per press, so the price text can keep a value written for a form
    // passed on the way.
    for (int i = 0; i < c.rightSteps; ++i) shop->OnBTNRightArrow();
    EXPECT_EQ(fish->currentFish, c.rightSteps);
    EXPECT_EQ(ActiveModel(), c.rightSteps);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(shop->priceText->text, c.priceText);
    EXPECT_EQ(left->interactable, c.leftInteractable);
    EXPECT_EQ(right->interactable, c.rightInteractable);
    if (std::string(c.shown) == "buy") {
        EXPECT_FALSE(unlock->interactable);
    }
}

// Form 2 at 900 against 900 still offers buy, while form 3 at 1000 offers unlock. In "Owned" the
// balance of 0 makes forms 1 and 2 unaffordable on the way, so the text stays "before", as the
// fixture set it.
INSTANTIATE_TEST_SUITE_P(
    Forms, BrowseTest,
    ::testing::Values(BrowseCase{"Affordable", 900, 1, {}, "buy", "500", true, true},
                      BrowseCase{"ExactBalance", 900, 2, {}, "buy", "900", true, true},
                      // The price shown last stays: the unlock control takes the buy control's place.
                      BrowseCase{"AboveBalance", 900, 3, {}, "unlock", "900", true, true},
                      BrowseCase{"Owned", 0, 3, {3}, "select", "before", true, true},
                      BrowseCase{"LastForm", 5000, 5, {}, "buy", "5000", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FishSelectionTest, EveryArrowPressPuffsAndLogsEvenAtTheEndsOfTheChain) {
    OpenShop();
    // Counted from here, so puffs made while opening don't matter: one left press and six right
    // presses give 7, although two of them change no form.
    const int puffs = Poofs();
    shop->OnBTNLeftArrow();  // already the first form
    EXPECT_EQ(fish->currentFish, 0);
    EXPECT_EQ(fish->fishStatus, FishKind::nemo);
    for (int i = 0; i < 6; ++i) shop->OnBTNRightArrow();  // one past the last form
    EXPECT_EQ(fish->currentFish, 5);
    EXPECT_EQ(fish->fishStatus, FishKind::whale);
    EXPECT_EQ(Poofs() - puffs, 7);
    EXPECT_EQ(log.Count("Left Arrow Clicked"), 1);
    EXPECT_EQ(log.Count("Right Arrow Clicked"), 6);
    EXPECT_EQ(Shown(), "unlock");
}

TEST_F(FishSelectionTest, BuyingAtExactBalanceStoresTheFormAndAZeroBalanceShownEverywhere) {
    OpenShop(900);
    shop->OnBTNRightArrow();
    shop->OnBTNRightArrow();
    ASSERT_EQ(Shown(), "buy");
    // The fixture wires no click listeners, so the handler is attached here and the purchase runs
    // through the button's own event.
    buy->onClick.AddListener([this] { shop->OnBTNBuy(); });
    buy->onClick.Invoke();
    EXPECT_EQ(Settings::GetInt("fish2"), 1);
    // The default of -1 tells a stored zero from a balance that was never written.
    EXPECT_EQ(Settings::GetInt("totalDiamond", -1), 0);
    EXPECT_EQ(menu.ui->TotalDiamondValue, 0);
    EXPECT_EQ(menu.ui->TotalDiamondTxt->text, "0");
    EXPECT_EQ(menu.ui->totalDiamondsTextOnTitlePanel->text, "0");
    EXPECT_EQ(Shown(), "select");
    // Bought for good: browsing away and back shows it owned.
    shop->OnBTNLeftArrow();
    shop->OnBTNRightArrow();
    EXPECT_EQ(Shown(), "select");
}

TEST_F(FishSelectionTest, SelectRevealsPlayAndClosesThePanelWithTheFormLive) {
    Settings::SetInt("fish1", 1);
    OpenShop();
    shop->OnBTNRightArrow();
    shop->OnBTNSelect();
    EXPECT_TRUE(play->gameObject().activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(fish->currentFish, 1);
    EXPECT_EQ(ActiveModel(), 1);
}

TEST_F(FishSelectionTest, BackBringsTheLastOwnedFormBackBeforeClosing) {
    Settings::SetInt("fish2", 1);
    OpenShop(0);
    // With a balance of 0, form 4 at 2000 can only show unlock. Going back must therefore drop it
    // and return to form 2, the owned form passed on the way.
    for (int i = 0; i < 4; ++i) shop->OnBTNRightArrow();  // past owned form 2 to unowned form 4
    ASSERT_EQ(Shown(), "unlock");
    shop->OnBTNBack();
    EXPECT_EQ(fish->currentFish, 2);
    EXPECT_EQ(fish->fishStatus, FishKind::slam);
    EXPECT_EQ(ActiveModel(), 2);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(play->gameObject().activeSelf());
    // Opened again, the panel goes on from the live form.
    panel->SetActive(true);
    Frames(1);
    EXPECT_EQ(Shown(), "select");
}
