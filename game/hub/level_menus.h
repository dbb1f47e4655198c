// The level's menus as the game parts below them reach them: the racers and the fish report the
// score and the win, the game-state controller shows the lose panel, the loader scene opens the
// level. The scene's UIManager is this while it is UIManager::instance.
#pragma once

#include <cstdint>

#include "platform/core/component.h"

class LevelMenus : public engine::Component {
  public:
    // Set when the run is won: starts the win display.
    bool winner = false;

    virtual void updateScore(int32_t score) = 0;
    virtual void LevelFailed() = 0;
    virtual void Play() = 0;

    // The live menus; absent while no manager is live.
    static engine::Ref<LevelMenus> live;
};
