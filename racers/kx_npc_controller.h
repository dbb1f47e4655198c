// The computer-racer spawner. The game manager holds a reference to it; no flow of this game
// initialises, loads, starts or unloads it, so it carries no behaviour here yet.
#pragma once

#include <memory>

#include "platform/core/component.h"

class GameConfig;

class KxNpcController : public engine::Component {
  public:
    std::shared_ptr<GameConfig> _configs;
};
