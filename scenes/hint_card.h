// A level's first-time hint: when the run of a level that brings something new starts, a card with
// one line (GREEN GATES GROW YOU, ...) shows in the middle of the screen below the HUD for a few
// seconds, then hides for the rest of the run. Nothing in it catches the pointer.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace scenes {

class HintCard : public engine::Component {
  public:
    engine::Ref<engine::GameObject> card;
    float showSeconds = 4.0f;

    void Update() override;

    bool shown() const { return card && card->activeSelf(); }

    // Builds the card under `hud` (it shows only while the HUD, that is the run, does).
    static engine::Ref<HintCard> Build(engine::Transform& hud, const std::string& text);

  private:
    float _clock = 0.0f;
};

}  // namespace scenes
