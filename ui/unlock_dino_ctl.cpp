/*
 * Chooses what a character card displays from its unlocked state and the stored balance, and
 * records unlocks. Start settles the display once; afterwards both unlock paths write the
 * character's key and hide the two holders through ShowUnlocked. The paid path also needs a live
 * UIManager, whose copy of the balance must follow the store.
 */
#include "ui/unlock_dino_ctl.h"

#include "platform/settings/settings.h"
#include "ui/ui_manager.h"

using engine::Settings;

namespace {

// Must equal the default in UIManager, or a fresh store would yield two different balances.
constexpr int32_t kStartingDiamonds = 900;

}  // namespace

std::string UnlockDinoCTL::DinoKey(int32_t index) {
    return "Dino" + std::to_string(index);
}

void UnlockDinoCTL::Start() {
    currentDiamonds = Settings::GetInt("totalDiamond", kStartingDiamonds);
    unlock_costText->text = std::to_string(cost);
    // Either the scene's flag or a stored value above 0 unlocks the card.
    if (isDinoCompletelyUnlocked || Settings::GetInt(DinoKey(DinoIndex), 0) > 0) {
        isDinoCompletelyUnlocked = true;
        watchAd->SetActive(false);
        cost_holder->SetActive(false);
        isAvailableForReward = false;
        return;
    }
    isDinoCompletelyUnlocked = false;
    isAvailableForReward = false;
    if (currentDiamonds < cost) {
        watchAd->SetActive(true);
        cost_holder->SetActive(false);
        isAvailableForReward = true;
    } else {
        watchAd->SetActive(false);
        cost_holder->SetActive(true);
    }
}

void UnlockDinoCTL::UnlockDino() {
    currentDiamonds = Settings::GetInt("totalDiamond", kStartingDiamonds);
    if (currentDiamonds < cost) return;
    isDinoCompletelyUnlocked = true;
    // The character and the diamonds paid for it are saved together.
    Settings::Group purchase;
    const int32_t balance = currentDiamonds - cost;
    Settings::SetInt("totalDiamond", balance);
    // Set before UpdateDiamonds, which writes this field to the store; an old value there would
    // give the price back.
    UIManager::instance->TotalDiamondValue = balance;
    Settings::SetInt(DinoKey(DinoIndex), 1);
    ShowUnlocked();
    UIManager::instance->UpdateDiamonds();
}

void UnlockDinoCTL::UnlockDinoOnRewrded() {
    isDinoCompletelyUnlocked = true;
    Settings::SetInt(DinoKey(DinoIndex), 1);
    ShowUnlocked();
}

void UnlockDinoCTL::ShowUnlocked() {
    cost_holder->SetActive(false);
    watchAd->SetActive(false);
}
