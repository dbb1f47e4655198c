// Runs the game in a window (or offscreen for a screenshot), the bot playing when asked.
#pragma once

#include "app/options.h"

namespace app {

class AutoplayBot;

int RunWindow(const Options& options, AutoplayBot* bot);

}  // namespace app
