// The fish-selection panel (the shop's first page). Its arrows step the player's live fish through its
// forms, so the model in the level changes as the player browses; its buy, select and unlock controls
// follow whether the shown form is owned ("fish" + index in the settings store) and affordable with
// the menu component's balance. The first form is owned from the moment the panel is created.
//
// The chosen form is not stored: the run starts with whatever form is live when the panel closes.
// Select is only shown for an owned form; the back control brings the last owned form back before
// closing, so a run never starts in a form the player has not bought.
#pragma once

#include <cstdint>

#include "fish/interaction_controller.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class FishSelectionController : public engine::Component {
  public:
    // Scene wiring: the buttons' objects (shown and hidden) and the same buttons as controls.
    engine::Ref<engine::GameObject> btnPlay;
    engine::Ref<engine::GameObject> btnSelect;
    engine::Ref<engine::GameObject> btnBuy;
    engine::Ref<engine::GameObject> btnUnlock;
    engine::Ref<engine::GameObject> btnLeftArrow;
    engine::Ref<engine::GameObject> btnRight;
    engine::Ref<engine::Button> btnPlayComponent;
    engine::Ref<engine::Button> btnSelectComponent;
    engine::Ref<engine::Button> btnBuyComponent;
    engine::Ref<engine::Button> btnUnlockComponent;
    engine::Ref<engine::Button> btnLeftArrowComponent;
    engine::Ref<engine::Button> btnRightComponent;
    // Price of the shown form; left as it was while the form is out of reach.
    engine::Ref<engine::Text> priceText;
    // The player's fish, found when the panel is created.
    engine::Ref<InteractionController> interactionController;

    void OnBTNLeftArrow();
    void OnBTNRightArrow();
    void OnBTNBuy();
    // Reveals the play control and closes the panel.
    void OnBTNSelect();
    // Leaves the panel without choosing: the last owned form comes back first.
    void OnBTNBack();
    void SetUI();
    // Controls with no behaviour of their own.
    void OnBTNUnlock() {}
    void OnBTNPlay() {}
    void UpdateUI() {}

    // The settings key of a form ("fish" followed by its index).
    static std::string FishKey(int32_t index);

    void Awake() override;
    void Start() override;

  private:
    bool Owned(int32_t index) const;

    // The last owned form shown (form 0 until another owned one is browsed to or bought).
    int32_t _lastOwnedFish = 0;
};
