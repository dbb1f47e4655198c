// Requests that the game-state controller carries out (the first name is spelled as the game has it).
#pragma once

#include <cstdint>

enum class GameState : int32_t {
    Runing = 0,
    Restart = 1,
    Pause = 2,
    GameOver = 3,
    LevelComplete = 4,
};
