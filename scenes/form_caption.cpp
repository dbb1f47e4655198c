/*
 * Compares the current form and balance with the pair last written, and updates the two texts only
 * when either differs.
 */
#include "scenes/form_caption.h"

#include "platform/core/objects.h"
#include "platform/settings/settings.h"
#include "ui/fish_selection_controller.h"
#include "ui/ui_manager.h"

namespace scenes {

void FormCaption::Awake() {
    if (!fish) fish = engine::FindObjectOfType<InteractionController>();
}

void FormCaption::LateUpdate() {
    if (!fish || !UIManager::instance) return;
    const int form = fish->currentFish;
    const int balance = UIManager::instance->TotalDiamondValue;
    // Buying changes the balance, so the pair covers a change of ownership too.
    if (form == _shownForm && balance == _shownBalance) return;
    _shownForm = form;
    _shownBalance = balance;
    const auto index = static_cast<size_t>(form);
    // A form past the end of the list shows its number counted from 1: form 2 with two names reads
    // "3".
    nameText->text = index < names.size() ? names[index] : std::to_string(form + 1);
    // A missing key reads as 0, which means not owned.
    if (engine::Settings::GetInt(FishSelectionController::FishKey(form), 0) != 0)
        statusText->text = "YOURS";
    else if (index < fish->priceOfFish.size())
        statusText->text = "COSTS " + std::to_string(fish->priceOfFish[index]);
}

}  // namespace scenes
