// Runs the game with no window: fixed 60 Hz frames for a number of seconds of game time.
#pragma once

#include "app/options.h"

namespace app {

int RunHeadless(const Options& options);

}  // namespace app
