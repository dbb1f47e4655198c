// The loader scene's start-up: 3 s after the scene starts (and after each PlayGame) it asks the menu
// component to open the level the player has reached. Also stores the sound switch.
#pragma once

#include "game/hub/level_menus.h"
#include "platform/core/component.h"

class InGameLoader : public engine::Component {
  public:
    // The loader scene's UIManager.
    engine::Ref<LevelMenus> man;

    // Wait before the level opens.
    static constexpr float kPlayDelaySeconds = 3.0f;

    void Start() override;
    // Starts another wait-then-play routine; one already waiting keeps waiting.
    void PlayGame();
    void SoundOn();
    void SoundOff();

  private:
    engine::Routine PlayAfterDelay();
};
