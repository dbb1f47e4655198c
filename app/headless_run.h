// Runs the game with no window: fixed 60 Hz frames for a number of seconds of game time.
#pragma once

#include "app/options.h"

namespace app {

class AutoplayBot;

// Runs frames until the time is up or the game quits; the bot, when given, plays before each frame.
int RunHeadless(const Options& options, AutoplayBot* bot);

}  // namespace app
