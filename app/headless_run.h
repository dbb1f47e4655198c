// Runs the game with no window: fixed 60 Hz frames for a number of seconds of game time, or, when
// playing a replay back, the recorded frames as fast as the game can.
#pragma once

#include "app/options.h"

namespace replay {
class FrameTap;
}  // namespace replay

namespace app {

class AutoplayBot;

// Runs frames until the time is up or the game quits (or the replay is played out); the bot, when
// given, plays before each frame; the tap (recorder or player), when given, is called around each.
int RunHeadless(const Options& options, AutoplayBot* bot, replay::FrameTap* tap);

}  // namespace app
