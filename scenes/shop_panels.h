// The shop's two panels. The selection panel browses the player's live fish through its forms
// (buy, select, back), above the title's upgrade band, so the fish stays in view; the card panel
// holds the character cards, each unlocked with diamonds or as a free reward. The title's FISH
// control opens the selection panel, and the selection panel the card panel.
#pragma once

#include "fish/interaction_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "ui/character_wardrobe.h"
#include "ui/fish_selection_controller.h"
#include "ui/ui_manager.h"
#include "ui/unlock_dino_ctl.h"

namespace scenes {

struct SelectionPanel {
    engine::Ref<engine::GameObject> panel;
    engine::Ref<FishSelectionController> shop;
    engine::Ref<engine::Button> left, right, buy, select, unlock, back, characters;
};

struct CharacterCard {
    engine::Ref<UnlockDinoCTL> unlock;
    engine::Ref<engine::Button> buy;
    engine::Ref<engine::Button> reward;
    // Shown once unlocked and not worn.
    engine::Ref<engine::Button> wear;
};

struct CardPanel {
    engine::Ref<engine::GameObject> panel;
    std::vector<CharacterCard> cards;
    engine::Ref<engine::Button> close;
    engine::Ref<CharacterWardrobe> wardrobe;
};

// `play` is the title's play control, hidden while the player chooses and shown by Select.
SelectionPanel BuildSelectionPanel(engine::Transform& canvas, const engine::Ref<engine::Button>& play);
// `opener` is the selection panel's control that opens it. Sets the menu component's card_panel.
CardPanel BuildCardPanel(engine::Transform& canvas, const engine::Ref<UIManager>& menus,
                         const engine::Ref<engine::Button>& opener);

// The colour the player's fish wears as each character, by its number ("Dino" key).
std::vector<engine::Rgba> CharacterLooks();

}  // namespace scenes
