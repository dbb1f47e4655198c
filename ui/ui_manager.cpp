/*
 * Drives a scene's menu from the settings store: Start loads the balance, repairs the level
 * counters and refreshes the upgrade panel, and Update then watches the start slider and the
 * winner flag. The diamond balance lives both in TotalDiamondValue and in the store; code here
 * changes the field first and calls UpdateDiamonds to save and show it. Upgrade levels and prices
 * are read from the store each time, so texts are refreshed after the writes. Awake must settle
 * which manager is the instance before Start and Update run, since both return at once for a
 * duplicate.
 */
#include "ui/ui_manager.h"

#include "fish/health.h"
#include "game/flow/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/objects.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/settings/settings.h"
#include "ui/number_text.h"

using engine::Settings;
using engine::mathf::SaturatingAdd;

engine::Ref<UIManager> UIManager::instance;

// Each table pairs the store keys of an upgrade with pointers to the UIManager members that
// display it, so one set of routines serves all three. The initialisers follow the field order of
// Upgrade; two swapped entries of the same type would still compile.
const UIManager::Upgrade UIManager::kPower{"upgradePowerLVL",
                                           "upgradePowerCost",
                                           &UIManager::upgradePowerLVLText,
                                           &UIManager::upgradePowerCostText,
                                           &UIManager::upgradePowerBtn,
                                           &UIManager::powerCostHolder,
                                           &UIManager::powerAdHolder};
const UIManager::Upgrade UIManager::kSpeed{"upgradeSpeedLVL",
                                           "upgradeSpeedCost",
                                           &UIManager::upgradeSpeedLVLText,
                                           &UIManager::upgradeSpeedCostText,
                                           &UIManager::upgradeSpeedBtn,
                                           &UIManager::speedCostHolder,
                                           &UIManager::speedAdHolder};
const UIManager::Upgrade UIManager::kEarningMultiplier{"upgradeEarningMultiplierLVL",
                                                       "upgradeEarningMultiplierCost",
                                                       &UIManager::upgradeEarningMultiplierLVLText,
                                                       &UIManager::upgradeEarningMultiplierCostText,
                                                       &UIManager::upgradeEarningMultiplierBtn,
                                                       &UIManager::earningCostHolder,
                                                       &UIManager::earningAdHolder};

namespace {

// These are the values read when a key is not in the store yet, so a fresh store shows 900
// diamonds and level 1 upgrades at 100 each.
constexpr int32_t kStartingDiamonds = 900;
constexpr int32_t kFirstUpgradeLevel = 1;
constexpr int32_t kFirstUpgradePrice = 100;
constexpr int32_t kUpgradePriceStep = 100;
// After the last level the game goes on from this build index.
constexpr int32_t kReplayFromLevel = 5;

}  // namespace

UIManager::UIManager() {
    // Invoke finds a method by its name, so these strings must match the ones passed in ShowBanner
    // and WinDisplay.
    ExposeMethod("Banner", [this] { Banner(); });
    ExposeMethod("ShowInterstitialAd", [this] { ShowInterstitialAd(); });
}

void UIManager::Awake() {
    // One manager per scene. A manager left from an earlier scene counts as absent once its scene
    // has gone; a second one in the same scene removes its whole object.
    if (!instance) {
        instance = Self<UIManager>();
        live = instance;
    } else if (!instance.Is(Self<UIManager>())) {
        engine::Destroy(gameObject());
    }
}

void UIManager::Start() {
    // A duplicate waits for the end-of-frame removal without touching the scene.
    if (!instance.Is(Self<UIManager>())) return;

    // Level scenes have build indices 1 to totalLevels: a build of 19 scenes gives 18. Play and
    // Next check the stored level against this limit.
    totalLevels = engine::SceneManager::sceneCountInBuildSettings() - 1;
    engine::Log::Info("totalLevels: " + std::to_string(totalLevels));
    startPlaySlider->gameObject().SetActive(false);
    TotalDiamondValue = Settings::GetInt("totalDiamond", kStartingDiamonds);
    ShowBalance();
    adLoadinPanel->SetActive(false);
    play = false;
    if (resetPrefs) {
        engine::Log::Info("RESET");
        Settings::Group levelCounters;
        Settings::SetInt("currentLvl", 1);
        Settings::SetInt("currentLvlNo", 1);
    }
    // A missing, zero or negative counter becomes 1, which also keeps Play from loading build
    // index 0.
    if (Settings::GetInt("currentLvl", 0) <= 0) Settings::SetInt("currentLvl", 1);
    if (Settings::GetInt("currentLvlNo", 0) <= 0) Settings::SetInt("currentLvlNo", 1);
    HUD->SetActive(false);
    // This needs TotalDiamondValue, loaded above, to decide which upgrades are affordable.
    OnUpgradeInit();
}

void UIManager::Update() {
    if (!instance.Is(Self<UIManager>())) return;

    if (levelNoCount) {
        // Short enough for the string's inline buffer: no allocation per frame.
        levelNoCount->text = "LEVEL ";
        levelNoCount->text += std::to_string(Settings::GetInt("currentLvlNo", 0));
        // A win-display routine ends at once while winner is clear, so one is started only once
        // the run is won: same behaviour, no routine allocated every frame.
        if (winner) StartCoroutine(WinDisplay());
    }
    if (!onLoading && startPlaySlider->value() > 1.0f) {
        engine::Log::Info("Start Play Slider: " + ui_text::FloatText(startPlaySlider->value()));
        StartGame();
    }
}

engine::Routine UIManager::WinDisplay() {
    if (!winner) co_return;
    HUD->SetActive(false);
    co_await engine::WaitForSeconds{1.5f};
    Win->SetActive(true);
    // Update starts another of these routines on every frame in which winner is set, so many can
    // get here after their own wait; the flag lets just the first one schedule the call.
    if (!once) {
        Invoke("ShowInterstitialAd", adDelay);
        once = true;
    }
}

void UIManager::Play() {
    const int32_t stored = Settings::GetInt("currentLvl", 1);
    // With 18 levels, a stored 19 is put back to 1 before loading. The level is read again for the
    // load, so it picks up the correction.
    if (stored > totalLevels) {
        engine::Log::Info("More");
        Settings::SetInt("currentLvl", 1);
    } else {
        engine::Log::Info("Play ");
        engine::Log::Info("Less" + std::to_string(stored));
    }
    engine::SceneManager::LoadScene(Settings::GetInt("currentLvl", 1));
}

// Advances both counters, then loads the level. currentLvl selects the scene and wraps, while
// currentLvlNo feeds the caption and keeps growing: after level 18 of 18 the scene index goes 19,
// then 5, and the caption shows 19. WinPanelCTL calls this inside a settings group of its own,
// which ties the counters to the level's pay.
void UIManager::Next() {
    {
        // Both counters move together, or neither does if the game stops half-way.
        Settings::Group levelCounters;
        Settings::SetInt("currentLvlNo", SaturatingAdd(Settings::GetInt("currentLvlNo", 0), 1));
        Settings::SetInt("currentLvl", SaturatingAdd(Settings::GetInt("currentLvl", 0), 1));
        // The comparison depends on the store returning the value just set, even though the group
        // is still open.
        if (Settings::GetInt("currentLvl", 0) > totalLevels) {
            engine::Log::Info("More");
            // A build too small to hold the replay level starts again from the first one.
            Settings::SetInt("currentLvl", totalLevels >= kReplayFromLevel ? kReplayFromLevel : 1);
        } else {
            engine::Log::Info("Less");
        }
    }
    engine::SceneManager::LoadScene(Settings::GetInt("currentLvl", 0));
}

// Reloads the running scene by its own index and leaves the stored counters alone, so a retry does
// not count as progress.
void UIManager::Again() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

// The slider, the upgrade panel's play button and a granted revive all come through here. That is
// why it hides the Lose panel as well as the title. GameManager::instance must already be set.
void UIManager::StartGame() {
    ShowBanner();
    Lose->SetActive(false);
    play = true;
    HUD->SetActive(true);
    TitleInGame->SetActive(false);
    engine::Log::Info("Start");
    GameManager::instance->StartGame();
}

void UIManager::OnUpgradePlayBTN() {
    StartGame();
    upgradesHolder->SetActive(false);
}

void UIManager::LevelFailed() {
    HUD->SetActive(false);
    Lose->SetActive(true);
}

// Shows the panel at once, without the 1.5 s wait of WinDisplay, and silences the music.
void UIManager::ShowWinPanel() {
    Win->SetActive(true);
    SoundOff();
}

// Adds to the run's score, which ScoreCounter polls and WinPanelCTL later pays out. A score of 7
// on top of 25 gives levelScore 32, rank step 3 and 3 points of healing. The addition saturates,
// so a huge total stops at the limit instead of wrapping to a negative one.
void UIManager::updateScore(int32_t score) {
    levelScore = SaturatingAdd(levelScore, score);
    rankIncreament = levelScore / 10;
    // Kept on purpose: half the score heals, halved as a whole number (an odd score loses its half).
    Health::instance->ModifyHealth(static_cast<float>(score / 2));
}

// The field overwrites the store here, so whoever changes the stored balance directly must set
// TotalDiamondValue too, or the next call undoes that change. UnlockDinoCTL does so.
void UIManager::UpdateDiamonds() {
    Settings::SetInt("totalDiamond", TotalDiamondValue);
    TotalDiamondValue = Settings::GetInt("totalDiamond", kStartingDiamonds);
    ShowBalance();
}

void UIManager::ShowBalance() {
    const std::string balance = std::to_string(TotalDiamondValue);
    TotalDiamondTxt->text = balance;
    totalDiamondsTextOnTitlePanel->text = balance;
}

void UIManager::ShowUpgradeTexts(const Upgrade& upgrade) {
    (this->*upgrade.levelText)->text =
        "LVL " + std::to_string(Settings::GetInt(upgrade.levelKey, kFirstUpgradeLevel));
    (this->*upgrade.costText)->text = std::to_string(Settings::GetInt(upgrade.costKey, kFirstUpgradePrice));
}

// Exactly one of the two holders ends up active, and a balance equal to the price counts as
// affordable.
void UIManager::ShowAffordability(const Upgrade& upgrade, int32_t price) {
    const bool affordable = TotalDiamondValue >= price;
    (this->*upgrade.adHolder)->SetActive(!affordable);
    (this->*upgrade.costHolder)->SetActive(affordable);
}

// Rebuilds the whole panel from the store and the balance. It also enables all three buttons,
// which lifts the lock that RewardUpgrade leaves on one of them.
void UIManager::OnUpgradeInit() {
    for (const Upgrade* upgrade : {&kPower, &kSpeed, &kEarningMultiplier}) ShowUpgradeTexts(*upgrade);
    for (const Upgrade* upgrade : {&kPower, &kSpeed, &kEarningMultiplier}) {
        ShowAffordability(*upgrade, Settings::GetInt(upgrade->costKey, kFirstUpgradePrice));
        (this->*upgrade->button)->interactable = true;
    }
}

// Sells one step if the balance covers it. With 250 diamonds and a price of 100, the balance
// becomes 150, the level rises from 1 to 2 and the next price is 200, so the reward alternative
// then replaces the price.
void UIManager::BuyUpgrade(const Upgrade& upgrade) {
    const int32_t price = Settings::GetInt(upgrade.costKey, kFirstUpgradePrice);
    if (TotalDiamondValue >= price) {
        // The step bought and the diamonds paid for it are saved together.
        Settings::Group purchase;
        TotalDiamondValue = SaturatingAdd(TotalDiamondValue, -price);
        Settings::SetInt(upgrade.levelKey,
                         SaturatingAdd(Settings::GetInt(upgrade.levelKey, kFirstUpgradeLevel), 1));
        Settings::SetInt(upgrade.costKey, SaturatingAdd(price, kUpgradePriceStep));
        ShowUpgradeTexts(upgrade);
        engine::Button& button = *(this->*upgrade.button);
        button.interactable = false;
        // Called while the group is open so that the reduced balance is part of the same save as
        // the level and price.
        UpdateDiamonds();
        const int32_t newPrice = Settings::GetInt(upgrade.costKey, kFirstUpgradePrice);
        if (TotalDiamondValue < newPrice) ShowAffordability(upgrade, newPrice);
        button.interactable = true;
    }
    // Run after a refused purchase too. After a successful one the other two upgrades need it as
    // well, because the shared balance has dropped and may no longer cover their prices.
    OnUpgradeInit();
}

// The price rises by the same step as in a paid purchase, so a free level still makes the next one
// dearer. OnUpgradeInit is not called here, since it would enable the button again at once.
void UIManager::RewardUpgrade(const Upgrade& upgrade) {
    // The reward pays for the step: the balance is untouched, and the panel stays locked until the
    // next refresh.
    (this->*upgrade.adHolder)->SetActive(false);
    (this->*upgrade.costHolder)->SetActive(false);
    (this->*upgrade.button)->interactable = false;
    Settings::Group step;
    Settings::SetInt(upgrade.levelKey,
                     SaturatingAdd(Settings::GetInt(upgrade.levelKey, kFirstUpgradeLevel), 1));
    Settings::SetInt(upgrade.costKey,
                     SaturatingAdd(Settings::GetInt(upgrade.costKey, kFirstUpgradePrice), kUpgradePriceStep));
    ShowUpgradeTexts(upgrade);
    UpdateDiamonds();
}

void UIManager::OnUpgradePower() {
    BuyUpgrade(kPower);
}
void UIManager::OnUpgradeSpeed() {
    BuyUpgrade(kSpeed);
}
void UIManager::OnUpgradeEarningmultiplier() {
    BuyUpgrade(kEarningMultiplier);
}
void UIManager::OnUpgradepowerRewared() {
    RewardUpgrade(kPower);
}
void UIManager::OnUpgradeSpeedRewarded() {
    RewardUpgrade(kSpeed);
}
void UIManager::OnUpgradeEarningmultiplierRewarded() {
    RewardUpgrade(kEarningMultiplier);
}

void UIManager::SoundOn() {
    BGSoundObject->GetComponent<engine::AudioSource>()->SetVolume(1.0f);
}
// Only the volume changes, so SoundOn can bring the music back by setting it to full.
void UIManager::SoundOff() {
    BGSoundObject->GetComponent<engine::AudioSource>()->SetVolume(0.0f);
}

void UIManager::btn_open_card_panel() {
    selection_panel->SetActive(true);
}
void UIManager::btn_close_card_panel() {
    card_panel->SetActive(false);
}
void UIManager::hide_panel_new_character_monster() {
    panel_new_character_monster->SetActive(false);
}

// Resumes the run through StartGame, which closes the Lose panel and brings back the HUD.
// levelScore is not reset, so scoring goes on from where it stood.
void UIManager::OnReviveReward() {
    loser = false;
    StartGame();
}

void UIManager::ShowInterstitialAd() {
    adLoadinPanel->SetActive(false);
}

void UIManager::ShowBanner() {
    Invoke("Banner", 3.0f);
}
