/*
 * Every handler works on the live fish held in interactionController, which Awake has to find
 * before Start calls SetUI. After a step through the forms, SetUI reads currentFish again and
 * derives the buttons from ownership, price and balance. It also notes each owned form it sees in
 * _lastOwnedFish, which is where OnBTNBack returns before closing through OnBTNSelect.
 */
#include "ui/fish_selection_controller.h"

#include <string>

#include "platform/core/objects.h"
#include "platform/log/log.h"
#include "platform/settings/settings.h"
#include "ui/ui_manager.h"

using engine::Settings;

std::string FishSelectionController::FishKey(int32_t index) {
    return "fish" + std::to_string(index);
}

void FishSelectionController::Awake() {
    interactionController = engine::FindObjectOfType<InteractionController>();
    Settings::SetInt(FishKey(0), 1);
}

void FishSelectionController::Start() {
    SetUI();
    btnPlay->SetActive(false);
}

bool FishSelectionController::Owned(int32_t index) const {
    return Settings::GetInt(FishKey(index), 0) != 0;
}

void FishSelectionController::SetUI() {
    InteractionController& fish = *interactionController;
    const int32_t i = fish.currentFish;
    // Read for owned forms too, so priceOfFish needs an entry for every form: at() throws on a
    // missing one.
    const int32_t price = fish.priceOfFish.at(static_cast<size_t>(i));
    if (Owned(i)) {
        _lastOwnedFish = i;
        btnSelect->SetActive(true);
        btnBuy->SetActive(false);
        btnUnlock->SetActive(false);
    } else {
        btnSelect->SetActive(false);
        if (UIManager::instance->TotalDiamondValue < price) {
            btnUnlock->SetActive(true);
            btnBuy->SetActive(false);
        } else {
            // An exact balance is enough.
            priceText->text = std::to_string(price);
            btnBuy->SetActive(true);
            btnUnlock->SetActive(false);
            btnUnlockComponent->interactable = false;
        }
    }
    // Each arrow is disabled at its end of the chain: with 5 forms, left at index 0 and right at
    // index 4.
    btnLeftArrowComponent->interactable = i != 0;
    btnRightComponent->interactable = i + 1 != static_cast<int32_t>(fish.activeFish.size());
}

void FishSelectionController::OnBTNLeftArrow() {
    interactionController->ChangeFishPrevious();
    engine::Log::Info("Left Arrow Clicked");
    SetUI();
}

void FishSelectionController::OnBTNRightArrow() {
    interactionController->ChangeFishNext();
    engine::Log::Info("Right Arrow Clicked");
    SetUI();
}

void FishSelectionController::OnBTNBuy() {
    // Only offered for an affordable form, so no check here.
    const int32_t i = interactionController->currentFish;
    btnBuy->SetActive(false);
    btnSelect->SetActive(true);
    // The form and the diamonds paid for it are saved together.
    Settings::Group purchase;
    // The group object lives until the function returns, so this write and the balance update
    // below both happen inside it.
    Settings::SetInt(FishKey(i), 1);
    // SetUI is not called here, so the new form has to be recorded by hand for OnBTNBack.
    _lastOwnedFish = i;
    UIManager& menus = *UIManager::instance;
    menus.TotalDiamondValue -= interactionController->priceOfFish.at(static_cast<size_t>(i));
    menus.UpdateDiamonds();
}

void FishSelectionController::OnBTNSelect() {
    btnPlay->SetActive(true);
    gameObject().SetActive(false);
}

void FishSelectionController::OnBTNBack() {
    InteractionController& fish = *interactionController;
    // Stepped back one form at a time, as the arrows do, so the form and the kind move together.
    while (fish.currentFish != _lastOwnedFish) {
        // With forms 0 and 1 owned and form 4 showing, _lastOwnedFish is 1 and the loop takes
        // three steps back.
        const int32_t before = fish.currentFish;
        if (before > _lastOwnedFish)
            fish.ChangeFishPrevious();
        else
            fish.ChangeFishNext();
        // A step that changes nothing would repeat forever without this exit.
        if (fish.currentFish == before) break;  // the end of the chain
    }
    SetUI();
    OnBTNSelect();
}
