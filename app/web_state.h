// A read-only picture of the running game for the browser test (and anyone curious in the page's
// console): the scene, which panel shows, where the play control is on the page, the player's
// position, the balance and the level counters, as one JSON object.
#pragma once

#include <string>

namespace app {

std::string WebStateJson();
// The recent frame times of the browser shell: {"work": [ms...], "interval": [ms...]}.
std::string WebFrameTimesJson();

}  // namespace app
