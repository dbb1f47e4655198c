// A level's menu component with everything it touches wired in, for suites whose components hand a
// run over to the menus: a health component, a game-state controller with its game-over panel, and a
// sleeping game manager whose player racer only counts the calls it gets.
#pragma once

#include "fish/health.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_state_controller.h"
#include "platform/core/objects.h"
#include "racers/kx_player_controller.h"
#include "ui/ui_manager.h"

namespace menu_test {

// Stands in for the player racer.
class CountingPlayer : public KxPlayerController {
  public:
    int starts = 0;
    int stops = 0;
    void StartGame() override { ++starts; }
    void UnloadGame() override { ++stops; }
};

struct WiredMenu {
    engine::Ref<UIManager> ui;
    engine::Ref<Health> health;
    engine::Ref<GameStateController> state;
    engine::Ref<CountingPlayer> player;
    engine::Ref<engine::GameObject> HUD, win, lose, gameOverPanel;

    static engine::Ref<engine::GameObject> Panel(const char* name, bool active = true) {
        auto panel = engine::GameObject::Create(name);
        panel->SetActive(active);
        return panel;
    }
    static engine::Ref<engine::Text> NewText(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Text>();
    }

    // Call inside the scene's ConstructionScope, so that everything is wired before it wakes.
    void Build() {
        using engine::GameObject;
        health = GameObject::Create("Health")->AddComponent<Health>();

        // Asleep: only its hand-over to the player racer is used.
        auto managerObject = GameObject::Create("GameManager");
        managerObject->SetActive(false);
        auto manager = managerObject->AddComponent<GameManager>();
        player = managerObject->AddComponent<CountingPlayer>();
        manager->_playerController = player;
        GameManager::instance = manager;

        gameOverPanel = Panel("GameOverPanel", false);
        state = GameObject::Create("GameState")->AddComponent<GameStateController>();
        state->gameOverPanel = gameOverPanel;

        ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
        ui->inputSlider = GameObject::Create("InputSlider")->AddComponent<engine::Slider>();
        ui->startPlaySlider = GameObject::Create("StartSlider")->AddComponent<engine::Slider>();
        HUD = ui->HUD = Panel("HUD");
        ui->TitleInGame = Panel("Title");
        win = ui->Win = Panel("Win", false);
        lose = ui->Lose = Panel("Lose", false);
        ui->adLoadinPanel = Panel("AdLoading");
        ui->levelNoCount = NewText("LevelCaption");
        ui->TotalDiamondTxt = NewText("Balance");
        ui->totalDiamondsTextOnTitlePanel = NewText("TitleBalance");
        ui->BGSoundObject = Panel("BGSound");
        ui->upgradesHolder = Panel("Upgrades");
        ui->upgradePowerLVLText = NewText("PowerLVL");
        ui->upgradeSpeedLVLText = NewText("SpeedLVL");
        ui->upgradeEarningMultiplierLVLText = NewText("EarningLVL");
        ui->upgradePowerCostText = NewText("PowerCost");
        ui->upgradeSpeedCostText = NewText("SpeedCost");
        ui->upgradeEarningMultiplierCostText = NewText("EarningCost");
        ui->upgradePowerBtn = GameObject::Create("PowerBtn")->AddComponent<engine::Button>();
        ui->upgradeSpeedBtn = GameObject::Create("SpeedBtn")->AddComponent<engine::Button>();
        ui->upgradeEarningMultiplierBtn = GameObject::Create("EarningBtn")->AddComponent<engine::Button>();
        ui->powerCostHolder = Panel("PowerCostHolder");
        ui->speedCostHolder = Panel("SpeedCostHolder");
        ui->earningCostHolder = Panel("EarningCostHolder");
        ui->powerAdHolder = Panel("PowerAdHolder");
        ui->speedAdHolder = Panel("SpeedAdHolder");
        ui->earningAdHolder = Panel("EarningAdHolder");
        ui->card_panel = Panel("CardPanel");
        ui->selection_panel = Panel("SelectionPanel", false);
        ui->panel_new_character_monster = Panel("NewCharacter");
    }

    // The three effects of the game-over step, as seen from outside.
    bool GameOverShown() const {
        return lose->activeSelf() && !HUD->activeSelf() && gameOverPanel->activeSelf();
    }
};

}  // namespace menu_test
