// Runs the game in a window (or offscreen for a screenshot), the bot playing when asked, a replay
// recorder or player called around every frame when given.
#pragma once

#include "app/options.h"

namespace replay {
class FrameTap;
}  // namespace replay

namespace app {

class AutoplayBot;

int RunWindow(const Options& options, AutoplayBot* bot, replay::FrameTap* tap);

}  // namespace app
