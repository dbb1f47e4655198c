// One character card of the card panel. Before its first frame the card shows its price when the
// stored balance covers it, the reward alternative when it does not, and neither once the character
// is unlocked ("Dino" + DinoIndex in the settings store). A paid unlock takes the price from the
// stored balance (an unaffordable one does nothing); a rewarded unlock is free.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

class UnlockDinoCTL : public engine::Component {
  public:
    // Reward alternative: shown while the card is locked and not affordable.
    engine::Ref<engine::GameObject> watchAd;
    // Price display: shown while the card is locked and affordable.
    engine::Ref<engine::GameObject> cost_holder;
    int32_t cost = 0;
    // Number of the character; forms its settings key.
    int32_t DinoIndex = 0;

  private:
    // The balance as read from the store.
    int32_t currentDiamonds = 0;

  public:
    engine::Ref<engine::Text> unlock_costText;

  private:
    bool isAvailableForReward = false;

  public:
    // Set once the character is unlocked; set in the scene, the card starts unlocked.
    bool isDinoCompletelyUnlocked = false;

    // Paid unlock.
    void UnlockDino();
    // Called when a reward has been granted (scene wiring).
    void UnlockDinoOnRewrded();
    void SelectDiono() {}

    // The settings key of a character ("Dino" followed by its index).
    static std::string DinoKey(int32_t index);

    void Start() override;

  private:
    void ShowUnlocked();
};
