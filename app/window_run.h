// Runs the game in a window (or offscreen for a screenshot), the bot playing when asked, a replay
// recorder or player called around every frame when given.
#pragma once

#include <functional>

#include "app/options.h"

namespace replay {
class FrameTap;
}  // namespace replay

namespace app {

class AutoplayBot;

// `buildFirstScene` runs while the window opens (see WindowOptions::whileOpening).
int RunWindow(const Options& options, AutoplayBot* bot, replay::FrameTap* tap,
              std::function<void()> buildFirstScene);

}  // namespace app
