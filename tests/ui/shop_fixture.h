// The player's fish of the fish suites (six forms, the menu component wired) with the shop's
// fish-selection panel beside it, hidden until opened, each button a real control on its own object.
#pragma once

#include <string>
#include <vector>

#include "fish/player_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/fish_selection_controller.h"

namespace shop_test {

class ShopTest : public fish_test::PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::SceneManager::RegisterScene(1, "Level", [this] {
            engine::ConstructionScope wiring;
            BuildLevel();
            fish->priceOfFish = prices;
            BuildShop();
        });
    }

    static engine::Ref<engine::Button> NewButton(const char* name, engine::Transform& parent) {
        return engine::GameObject::Create(name, &parent)->AddComponent<engine::Button>();
    }

    void BuildShop() {
        using engine::GameObject;
        play = NewButton("Play", menu.ui->TitleInGame->transform());
        panel = GameObject::Create("SelectionPanel");
        panel->SetActive(false);
        engine::Transform& p = panel->transform();
        shop = panel->AddComponent<FishSelectionController>();
        select = NewButton("Select", p);
        buy = NewButton("Buy", p);
        unlock = NewButton("Unlock", p);
        left = NewButton("Left", p);
        right = NewButton("Right", p);
        shop->btnPlay = play->gameObject().SelfRef();
        shop->btnSelect = select->gameObject().SelfRef();
        shop->btnBuy = buy->gameObject().SelfRef();
        shop->btnUnlock = unlock->gameObject().SelfRef();
        shop->btnLeftArrow = left->gameObject().SelfRef();
        shop->btnRight = right->gameObject().SelfRef();
        shop->btnPlayComponent = play;
        shop->btnSelectComponent = select;
        shop->btnBuyComponent = buy;
        shop->btnUnlockComponent = unlock;
        shop->btnLeftArrowComponent = left;
        shop->btnRightComponent = right;
        shop->priceText = GameObject::Create("Price", &buy->transform())->AddComponent<engine::Text>();
        shop->priceText->text = "before";
    }

    // Opens the level with `balance` diamonds stored (-1: none yet), then the panel; returns after the
    // panel's first frame.
    void OpenShop(int balance = -1) {
        if (balance >= 0) engine::Settings::SetInt("totalDiamond", balance);
        Open();
        panel->SetActive(true);
        Frames(1);
    }

    // Which of the three form controls show: "select", "buy", "unlock" or a mix.
    std::string Shown() const {
        std::string s;
        for (auto [button, name] : {std::pair{select, "select"}, {buy, "buy"}, {unlock, "unlock"}})
            if (button->gameObject().activeSelf()) s += s.empty() ? name : std::string("+") + name;
        return s;
    }

    std::vector<int> prices{0, 500, 900, 1000, 2000, 5000};
    engine::Ref<engine::GameObject> panel;
    engine::Ref<FishSelectionController> shop;
    engine::Ref<engine::Button> play, select, buy, unlock, left, right;
};

}  // namespace shop_test
