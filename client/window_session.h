// One open game window: the SDL window and its GL context, the scene and UI renderers, the audio
// device, and the input state between events. The desktop client and the browser shell each drive
// it with their own loop (a plain loop there, a browser frame callback here), one frame at a time:
// PollEvents, then Step, then Present.
#pragma once

#include <cstdint>
#include <future>
#include <memory>

#include "client/bar_pointers.h"
#include "client/window_client.h"
#include "platform/math/vec.h"
#include "render/redraw_gate.h"
#include "render/scene_renderer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class FrameFence;
class MultisampleTarget;
class SdlAudioBackend;
class UiRenderer;

class WindowSession {
  public:
    explicit WindowSession(WindowOptions options);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Opens the window, context and renderers. The sound device opens at the first Step after a
    // frame was presented (or, when asked, when the first touch ends).
    bool Open();
    // Hands the window's queued events to the engine (pointers, keys, focus, size).
    void PollEvents();
    // Runs the engine for one frame of `deltaUs` microseconds and draws it when its picture differs
    // from the one on screen (or `mustDraw`). False when it drew nothing, and then Present keeps the
    // last frame on screen: the picture is unchanged, the window is hidden, or a scene was loaded at
    // the end of the frame (built, not yet started: its menus and camera are not set up).
    bool Step(int64_t deltaUs, bool mustDraw = false);
    void Present();
    // Waits one display refresh, or less when an event comes: the pace of a loop whose frame was
    // left undrawn (an undrawn frame has no swap to wait for the display).
    void WaitForNextFrame();
    // Blocks until every frame presented so far has been drawn.
    void WaitUntilDrawn();

    // The window was closed (the game's own quit is Application::quitRequested()).
    bool closed() const { return _quit; }
    // Open() failed because there is no display (said in one line); the game exits with status 2.
    bool noDisplay() const { return _noDisplay; }
    int drawableWidth() const { return _drawW; }
    int drawableHeight() const { return _drawH; }
    const Viewport& viewport() const { return _viewport; }
    const WindowOptions& options() const { return _o; }
    // Draw calls of the last frame drawn and the frames the GPU has finished so far.
    FrameStats stats() const;
    // Microseconds the last Step spent in the engine's frame (the game's work, drawing left out).
    float engineFrameUs() const { return _engineFrameUs; }
    // Touch events handed to the engine so far (tests check that each step of a gesture arrived).
    int touchEvents() const { return _touchEvents; }

  private:
    void ToggleFullscreen();
    bool OpenContext(bool shot, bool& gles);
    bool NoDisplay();
    void Layout();
    void HandleEvent(const SDL_Event& e);
    void Away();
    void OpenSound();
    Vec2 MouseToScreen(int x, int y) const;

    WindowOptions _o;
    SDL_Window* _window = nullptr;
    void* _gl = nullptr;  // SDL_GLContext
    std::unique_ptr<SceneRenderer> _scene;
    std::unique_ptr<UiRenderer> _ui;
    std::unique_ptr<FrameFence> _fence;
    // Set when frames are multisampled in a framebuffer of ours rather than by the window.
    std::unique_ptr<MultisampleTarget> _multisample;
    std::shared_ptr<SdlAudioBackend> _audio;
    std::future<void> _opening;  // WindowOptions::whileOpening, under way
    Viewport _viewport;
    int _drawW = 1, _drawH = 1;  // drawable pixels
    bool _mouseDown = false;
    // F11's state, and the windowed size it goes back to.
    bool _fullscreen = false;
    int _windowedW = 0, _windowedH = 0;
    int _touchEvents = 0;
    Vec2 _lastMouse;
    bool _quit = false;
    bool _sdlStarted = false;
    bool _noDisplay = false;
    BarPointers _bars;  // presses that start beside the game's area
    bool _soundTried = false;
    bool _soundAfterFirstFrame = false;
    int64_t _presented = 0;  // frames swapped to the window
    // Set when a scene is unloaded during a frame; whether the last Step drew.
    bool _sceneReplaced = false;
    bool _drawn = false;
    bool _hidden = false;  // minimised, or a page in the background
    float _engineFrameUs = 0.0f;
    RedrawGate _gate;
};

}  // namespace engine
