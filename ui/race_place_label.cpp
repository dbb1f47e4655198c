/*
 * Turns the place heard from the racing hub into ordinal text for the HUD and, when wired, the win
 * panel.
 */
#include "ui/race_place_label.h"

#include "kit/events/event_manager.h"

using Kelvo::Events::EventManager;
using Kelvo::Events::Listen;

void RacePlaceLabel::Awake() {
    // _shown starts at -1, so 0 counts as a change and clears the texts until a real place
    // arrives.
    SetPlace(0);
    // The hub keeps the handler after the level has gone, silenced.
    EventManager::OnSetPlayerRacePosition() +=
        Listen(Self<RacePlaceLabel>().Shared(), &RacePlaceLabel::SetPlace);
}

void RacePlaceLabel::SetPlace(int32_t place) {
    if (place == _shown) return;
    _shown = place;
    text->text = PlaceText(place, racers);
    if (winText) winText->text = PlaceText(place, racers, " of ");
}

std::string RacePlaceLabel::PlaceText(int32_t place, int32_t racers, const char* joiner) {
    if (place <= 0) return {};
    const char* suffix = "th";
    const int32_t tens = place % 100;
    // 11 to 13 keep "th" in every hundred: 112 leaves 12 and stays "112th", while 22 goes on to
    // "22nd".
    if (tens < 11 || tens > 13) {
        switch (place % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return std::to_string(place) + suffix + joiner + std::to_string(racers);
}
