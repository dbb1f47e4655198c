// The mechanics a level's layout puts in play, by name, so that a season can be checked to bring
// each one in alone (on a level that names it as what it introduces, with a hint) before levels
// combine them. Read from the layout and its track shape; no run is needed.
#pragma once

#include <string>
#include <vector>

#include "scenes/level_layout.h"

class GameConfig;

namespace scenes {

// Every mechanic, in the order the season brings them in:
//   eat        fish of the player's kind, eaten for score and health
//   bigger     a larger fish standing in a lane, to steer round
//   gaps       gaps in the track, crossed on a connector at the side
//   upgrade    upgrade gates
//   degrade    degrade gates
//   pairs      gaps bridged by a pair of connectors, one at each side
//   speedUp    the pick-up that pushes the fish on
//   walls      three or more larger fish side by side across the track, with one way through
//   sizedUp, freezScreen, invertControls, deformer, sheild   the other pick-up kinds
std::vector<std::string> AllMechanics();

// The mechanics in `layout` on a track laid out with `tuning` (the level's track shape applied),
// for a track of `slots` platforms.
std::vector<std::string> MechanicsOf(const LevelLayout& layout, const GameConfig& tuning, int slots);

}  // namespace scenes
