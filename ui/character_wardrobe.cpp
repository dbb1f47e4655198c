/*
 * Stores the worn character under one settings key and makes the cards follow it. Wear and
 * WearNone write the key and redraw at once. LateUpdate compares the state Show last recorded with
 * the present one, which also catches unlocks and a choice written elsewhere.
 */
#include "ui/character_wardrobe.h"

#include "platform/settings/settings.h"

int32_t CharacterWardrobe::Worn() {
    // Character 2 is stored as 3; a missing key reads as 0 and gives -1.
    return engine::Settings::GetInt(kWornKey, 0) - 1;
}

void CharacterWardrobe::Wear(int32_t index) {
    for (const Card& card : cards)
        if (card.unlock && card.unlock->DinoIndex == index && card.unlock->isDinoCompletelyUnlocked) {
            engine::Settings::SetInt(kWornKey, index + 1);
            Show();
            return;
        }
}

void CharacterWardrobe::WearNone() {
    engine::Settings::SetInt(kWornKey, 0);
    Show();
}

void CharacterWardrobe::LateUpdate() {
    // Cards change only when a character is unlocked or worn: redrawn then, not every frame.
    bool changed = _shownWorn != Worn() || _shownUnlocked.size() != cards.size();
    // Unequal sizes have already set changed, so the index stays within _shownUnlocked.
    for (size_t i = 0; !changed && i < cards.size(); ++i)
        changed = cards[i].unlock && cards[i].unlock->isDinoCompletelyUnlocked != _shownUnlocked[i];
    if (changed) Show();
}

void CharacterWardrobe::Show() {
    const int32_t worn = Worn();
    _shownWorn = worn;
    _shownUnlocked.assign(cards.size(), false);
    for (size_t i = 0; i < cards.size(); ++i) {
        const Card& card = cards[i];
        if (!card.unlock) continue;
        const bool unlocked = card.unlock->isDinoCompletelyUnlocked;
        const bool wearing = unlocked && card.unlock->DinoIndex == worn;
        _shownUnlocked[i] = unlocked;
        if (card.wear) card.wear->SetActive(unlocked && !wearing);
        if (card.worn) card.worn->SetActive(wearing);
        if (card.background) card.background->color = wearing ? wornColour : cardColour;
    }
}
