// The run's score on the HUD as it grows. The text is rewritten only when the score changes, and
// each rise shows as a pop-up over the fish with the amount scored since the last frame (one fish
// eaten is one pop-up of its whole amount).
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/ui/text.h"
#include "ui/score_popups.h"
#include "ui/ui_manager.h"

class ScoreCounter : public engine::Component {
  public:
    // Scene wiring; the pop-ups are optional.
    engine::Ref<UIManager> menus;
    engine::Ref<engine::Text> text;
    engine::Ref<ScorePopups> popups;

    void Start() override;
    void LateUpdate() override;

  private:
    int32_t _shown = 0;
};
