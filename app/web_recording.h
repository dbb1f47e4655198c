// The browser records every run the way `reefrun --record` does, from the page's first frame: into
// a file of the page's in-memory file system, through the same recorder, so a frame costs no
// allocation. The player saves the run so far from the pause panel, the end-of-level panels or the
// page's end screen (the page shows its save control while one of those is up); tests read it
// through the page's read-only hook. A saved run replays on the desktop to the same hashes.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
struct WindowOptions;  // client/window_client.h
}

namespace app {

class WebRecording {
  public:
    // Starts recording (after the seed and the settings store are set, before the first scene is
    // built) and hooks the window's frame, focus and delta callbacks. False with a reason when
    // the recording file cannot be written (the game then plays unrecorded).
    static bool Start(uint64_t seed, int startScene, engine::WindowOptions& window, std::string& error);

    // Writes the run so far as a complete replay and returns its path in the page's file system,
    // or an empty text with the reason in `error`.
    static std::string SaveRunSoFar(std::string& error);

    // True while the pause panel or a level's win or lose panel shows: the page offers its save
    // control then. Reads flags only: called every frame.
    static bool SaveOffered();
};

}  // namespace app
