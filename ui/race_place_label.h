// The player's place in a race against computer racers, on the HUD: "2nd / 4", and on the win panel:
// "2nd of 4". It hears the place from the player racer through the racing hub and rewrites its
// texts only when the place changes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/ui/text.h"

class RacePlaceLabel : public engine::Component {
  public:
    // Scene wiring.
    engine::Ref<engine::Text> text;
    // Optional: the win panel's line.
    engine::Ref<engine::Text> winText;
    // Everyone in the race, the player included.
    int32_t racers = 0;

    void Awake() override;

    // "1st / 4", "2nd / 4", ..., "11th / 16"; empty before a place is known (0).
    static std::string PlaceText(int32_t place, int32_t racers, const char* joiner = " / ");

  private:
    void SetPlace(int32_t place);

    int32_t _shown = -1;
};
