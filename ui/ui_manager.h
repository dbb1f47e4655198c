// The menu and progression component every scene carries: it picks the level scene to load and keeps
// the level counters, holds and shows the diamond balance, scores the run, sells the three upgrades,
// starts the run and shows the win panel once the run is won. Progress lives in the settings store
// ("currentLvl", "currentLvlNo", "totalDiamond" and the upgrade keys); everything else starts afresh
// with each scene.
#pragma once

#include <cstdint>
#include <string>

#include "game/hub/level_menus.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

class UIManager : public LevelMenus {
  public:
    UIManager();

    // Scene wiring. Fields nothing reads are kept so that scenes can carry them.
    engine::Ref<engine::Slider> inputSlider;
    // Hidden before the first frame; a value above 1 starts the run.
    engine::Ref<engine::Slider> startPlaySlider;
    engine::Ref<engine::GameObject> HUD;
    engine::Ref<engine::GameObject> TitleInGame;
    engine::Ref<engine::Text> NextItemNameTxt;
    // Seconds from the first showing of the win panel to ShowInterstitialAd.
    float adDelay = 3.0f;
    engine::Ref<engine::GameObject> Win;
    engine::Ref<engine::GameObject> Lose;
    engine::Ref<engine::GameObject> adLoadinPanel;

  private:
    // Number of level scenes: the build's scene count minus the loader, set before the first frame.
    int32_t totalLevels = 18;

  public:
    int32_t startFrom = 0;
    // "LEVEL n" caption; without it the scene never shows its win panel.
    engine::Ref<engine::Text> levelNoCount;
    engine::Ref<engine::Text> TotalDiamondTxt;
    // The balance as held here; UpdateDiamonds writes it to the store.
    int32_t TotalDiamondValue = 0;
    bool loser = false;
    bool isFinish = false;

  private:
    // The ad step has been scheduled in this scene.
    bool once = false;

  public:
    // When set, the two level counters are reset before the first frame.
    bool resetPrefs = false;
    bool play = false;
    // When set, the start slider is ignored.
    bool onLoading = false;
    engine::Ref<engine::GameObject> audioObject;
    // Ranks climbed on the rank ladder: levelScore / 10 once anything has been scored.
    int32_t rankIncreament = 2;
    // Score of this run, paid out as diamonds by the reward panel.
    int32_t levelScore = 0;
    engine::Ref<engine::Text> totalDiamondsTextOnTitlePanel;
    // Carries the background-music audio source.
    engine::Ref<engine::GameObject> BGSoundObject;
    engine::Ref<engine::GameObject> upgradesHolder;
    engine::Ref<engine::Text> upgradePowerLVLText;
    engine::Ref<engine::Text> upgradeSpeedLVLText;
    engine::Ref<engine::Text> upgradeEarningMultiplierLVLText;
    engine::Ref<engine::Text> upgradePowerCostText;
    engine::Ref<engine::Text> upgradeSpeedCostText;
    engine::Ref<engine::Text> upgradeEarningMultiplierCostText;
    engine::Ref<engine::Button> upgradePowerBtn;
    engine::Ref<engine::Button> upgradeSpeedBtn;
    engine::Ref<engine::Button> upgradeEarningMultiplierBtn;
    // Price display, shown while the upgrade is affordable.
    engine::Ref<engine::GameObject> powerCostHolder;
    engine::Ref<engine::GameObject> speedCostHolder;
    engine::Ref<engine::GameObject> earningCostHolder;
    // Reward alternative, shown while the upgrade is not affordable.
    engine::Ref<engine::GameObject> powerAdHolder;
    engine::Ref<engine::GameObject> speedAdHolder;
    engine::Ref<engine::GameObject> earningAdHolder;
    engine::Ref<engine::GameObject> card_panel;
    engine::Ref<engine::GameObject> btn_card;
    engine::Ref<engine::GameObject> panel_new_character_monster;
    engine::Ref<engine::GameObject> selection_panel;

    // The live manager of the scene.
    static engine::Ref<UIManager> instance;

    // Level flow.
    void Play() override;
    void Next();
    void Again();
    void StartGame();
    void OnUpgradePlayBTN();
    void LevelFailed() override;
    void ShowWinPanel();

    // Score and balance.
    void updateScore(int32_t score) override;
    void UpdateDiamonds();

    // Upgrades.
    void OnUpgradeInit();
    void OnUpgradePower();
    void OnUpgradeSpeed();
    void OnUpgradeEarningmultiplier();
    void OnUpgradepowerRewared();
    void OnUpgradeSpeedRewarded();
    void OnUpgradeEarningmultiplierRewarded();

    // Sound and panels.
    void SoundOn();
    void SoundOff();
    void btn_open_card_panel();
    void btn_close_card_panel();
    void hide_panel_new_character_monster();
    void show_panel_new_character_monster() {}

    // Reward and advert hooks: with no advertising facility they only do the menu's share.
    void OnReviveReward();
    void OnRevivePressed() {}
    void OnThanksForRevive() {}
    void ShowInterstitialAd();
    void ShowBanner();
    void Banner() {}

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    // What differs between the three upgrades.
    struct Upgrade {
        const char* levelKey;
        const char* costKey;
        engine::Ref<engine::Text> UIManager::*levelText;
        engine::Ref<engine::Text> UIManager::*costText;
        engine::Ref<engine::Button> UIManager::*button;
        engine::Ref<engine::GameObject> UIManager::*costHolder;
        engine::Ref<engine::GameObject> UIManager::*adHolder;
    };
    static const Upgrade kPower, kSpeed, kEarningMultiplier;

    void BuyUpgrade(const Upgrade& upgrade);
    void RewardUpgrade(const Upgrade& upgrade);
    void ShowUpgradeTexts(const Upgrade& upgrade);
    void ShowAffordability(const Upgrade& upgrade, int32_t price);
    void ShowBalance();
    engine::Routine WinDisplay();
};
