// Data asset: the player's forms in chain order. Its length sets the score paid per fish eaten.
#pragma once

#include <vector>

#include "fish/fish.h"

class FishTrasnformations {
  public:
    std::vector<Fish> fishes;
};
