// The window client: an SDL window with an OpenGL context, running the engine loop in real time and
// drawing each frame (the scene through Camera::main(), then the user interface). The mouse's left
// button and touch fingers reach the UI event system as pointers; keys reach Input; F11 switches
// fullscreen; losing focus calls the game's pause callback. Sound plays through SDL (silently on the
// dummy driver when there is no device).
//
// The client runs whatever scene is loaded (register the build and load the first scene before Run).
//
// Screenshot mode (a screenshot path set): renders with SDL's offscreen driver (no display needed)
// at a fixed 60 Hz frame time, saves the last frame as a PNG and returns.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// What the renderer did, as seen after a frame.
struct FrameStats {
    int frame = 0;                // from 1
    int64_t framesDrawn = 0;      // presented frames the GPU has finished drawing
    int64_t framesPresented = 0;  // frames drawn and shown so far (an unchanged picture is not drawn)
    int sceneDrawCalls = 0;       // of the last frame drawn, by the scene renderer
    int uiDrawCalls = 0;          // and by the user interface
    int meshesDrawn = 0;          // mesh renderers in the last frame drawn
    // With WindowOptions::countSamplesShaded: the samples the scene shaded in the last frame drawn
    // and the samples of the game's viewport (their ratio is the overdraw); otherwise -1 and 0.
    int64_t sceneSamplesShaded = -1;
    int64_t viewportSamples = 0;
};

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    // Non-empty: screenshot mode.
    std::string screenshotPath;
    // Frames to run before returning; 0 runs until the window is closed or the game quits. In
    // screenshot mode 0 means 60.
    int frames = 0;
    // Frame time in seconds; 0 uses real time (screenshot mode always uses 1/60 s).
    float fixedFrameSeconds = 0.0f;
    std::string title = "Reef Run";
    // Ask for an OpenGL ES 3.0 context instead of OpenGL 3.3 core.
    bool gles = false;
    // Samples per pixel against jagged edges: from the window where the driver gives a
    // multisampled one, otherwise (and always in screenshot mode) from a multisampled framebuffer
    // resolved into the window; without either, or at 0 or 1, edges stay jagged.
    int multisamples = 4;
    // Screenshot mode stays silent; otherwise false keeps the silent backend too.
    bool sound = true;
    // Open the sound device only when the first press ends (browsers refuse sound before a gesture).
    bool soundAfterFirstTouch = false;
    // The game's pause request, called when the window loses focus; and the news that it is back.
    std::function<void()> onFocusLost;
    std::function<void()> onFocusGained;
    // False: the mouse, touch, keys and focus changes of the window are ignored (a replay feeds
    // the recorded ones instead). Closing and resizing the window still work.
    bool liveInput = true;
    // Chooses each frame's delta in microseconds from the measured one (a recorder keeps and
    // writes it, a replay returns the recorded one).
    std::function<int64_t(int64_t measuredUs)> frameDelta;
    // Called before and after each frame with its number from 1 (scripted input, tests, timing).
    std::function<void(int frame)> beforeFrame;
    std::function<void(int frame)> afterFrame;
    // Called when a frame has been drawn, before it is shown: its picture can be read back then.
    std::function<void(int frame)> onDrawn;
    // Frames that may still be drawing while the next is built (1: wait for each frame to be drawn).
    int maxFramesInFlight = 2;
    // Counts the samples the scene shades each frame (FrameStats): it waits for each frame to be
    // drawn, so it is for measuring only.
    bool countSamplesShaded = false;
    // Called after each frame (and after afterFrame) with what the renderer did so far.
    std::function<void(const FrameStats&)> frameStats;
    // Work that needs neither the window nor GL (building the first scene), done on a worker
    // thread while SDL opens the window and its context. The renderers start only after it has
    // finished, and what it threw comes out of Run.
    std::function<void()> whileOpening;
};

class WindowClient {
  public:
    // Runs until done; returns the process exit code (0 success, 1 no window or GL, 2 no display to
    // show a window on, or a screenshot not written, also when the game quit before the last frame).
    static int Run(const WindowOptions& options);
};

}  // namespace engine
