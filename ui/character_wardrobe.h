// Which character's look the player's fish wears. A character once unlocked can be worn: its card
// offers WEAR, and the card of the one worn says WORN. The choice is kept in the settings store
// ("wornCharacter": the character's number plus one, 0 or absent for the fish's own look), so it
// lasts across launches; the fish's skin (CharacterSkin) reads it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "ui/unlock_dino_ctl.h"

class CharacterWardrobe : public engine::Component {
  public:
    static constexpr const char* kWornKey = "wornCharacter";

    struct Card {
        engine::Ref<UnlockDinoCTL> unlock;
        // Shown on an unlocked card that is not worn, and on the one worn.
        engine::Ref<engine::GameObject> wear;
        engine::Ref<engine::GameObject> worn;
        // The card's background, lit up while its character is worn.
        engine::Ref<engine::Image> background;
    };
    std::vector<Card> cards;
    engine::Rgba cardColour{0.06f, 0.25f, 0.52f, 0.95f};
    engine::Rgba wornColour{0.10f, 0.45f, 0.55f, 0.98f};

    // The character worn (its DinoIndex), or -1 for none.
    static int32_t Worn();
    // Wears the character of `index` when it is unlocked; nothing otherwise.
    void Wear(int32_t index);
    // Back to the fish's own look.
    void WearNone();

    void LateUpdate() override;

  private:
    void Show();
    int32_t _shownWorn = -2;
    std::vector<bool> _shownUnlocked;
};
