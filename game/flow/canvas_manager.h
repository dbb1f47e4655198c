// Target of the level's menu buttons: turns presses into game-state requests and scene changes.
#pragma once

#include "platform/core/component.h"

class CanvasManager : public engine::Component {
  public:
    CanvasManager();

    void RestartLevel();
    // Schedules the loading transition, which does nothing.
    void PlayBtn();
    // Quits the application.
    void HomeBtn();
    void ResumeGame();
    void PauseGame();
    // Goes back one scene by build index and runs at time scale 1 there. The loader (build index 0)
    // has no scene before it: it stays where it is.
    void MainMenu();

  private:
    void LoadingTransition() {}
};
