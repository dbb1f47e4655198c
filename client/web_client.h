// The browser shell (WebAssembly build): the game's window session in the page's canvas, driven by
// the browser's frame callback instead of a loop. The canvas fills the page at the device pixel
// ratio and follows rotation and resizes; touches are the pointer; the page going to the background
// pauses the game as losing focus does on the desktop; sound starts on the first touch. When the
// game quits, the page's end screen takes the canvas's place.
//
// The page (web/index.html) provides the canvas (id "canvas") and the JavaScript functions
// reefrunFirstFrame() and reefrunEnded() that this shell calls.
#pragma once

#include <array>
#include <cstdint>

#include "client/window_client.h"
#include "platform/math/vec.h"

namespace engine {

class WebClient {
  public:
    // Opens the window session in the canvas and hands the frames to the browser; returns at once
    // (0, or 1 when there is no WebGL 2 context). The frames run in real time unless the options
    // fix the frame time (then each browser frame is one such step of the game).
    static int Run(const WindowOptions& options);

    // A point of the game's screen (pixels from the bottom left) in the page's CSS pixels (from the
    // top left), so that tests can touch what the game shows.
    static Vec2 ScreenToPage(Vec2 screen);

    // Touch events the game has taken from the page so far.
    static int TouchEvents();
    // Frames drawn into the canvas so far (a frame whose picture did not change is not drawn).
    static int64_t FramesPresented();

    // Milliseconds each of the last frames took (the work of the frame callback) and the time
    // between their starts, oldest first; `count` of them are valid. Beside them, timed inside the
    // module, the microseconds of each frame's engine work and of Bullet's step within it.
    struct FrameTimes {
        static constexpr int kCapacity = 600;
        std::array<float, kCapacity> workMs{};
        std::array<float, kCapacity> intervalMs{};
        std::array<float, kCapacity> engineUs{};
        std::array<float, kCapacity> bulletUs{};
        int count = 0;
    };
    static FrameTimes RecentFrameTimes();
};

}  // namespace engine
