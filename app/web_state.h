// A read-only picture of the running game for the browser test (and anyone curious in the page's
// console): the scene, the frame, which panel shows, where the controls are on the page, the
// player's position, the balance and the level counters, and how many touch events the game has
// taken, as one JSON object.
#pragma once

#include <string>

namespace app {

std::string WebStateJson();
// The recent frame times of the browser shell: {"work": [ms...], "interval": [ms...]}.
std::string WebFrameTimesJson();

}  // namespace app
