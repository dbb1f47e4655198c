#include "client/window_session.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "client/bar_pointers.h"
#include "client/game_viewport.h"
#include "client/gl_driver_pin.h"
#include "client/multisample_target.h"
#include "client/sdl_audio_backend.h"
#include "client/sdl_keys.h"
#include "client/stderr_to_log.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/ui/input.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/screen.h"
#include "render/body_interpolation.h"
#include "render/camera_interpolation.h"
#include "render/frame_digest.h"
#include "render/frame_fence.h"
#include "render/ui_renderer.h"

namespace engine {

WindowSession::WindowSession(WindowOptions options) : _o(std::move(options)) {}

WindowSession::~WindowSession() {
    Engine::RemoveHook(EngineHook::SceneReplaced);
    CameraInterpolation::Uninstall();
    if (_audio) Audio::SetBackend(nullptr);  // back to silence before the device closes
    _audio.reset();
    _fence.reset();
    _ui.reset();
    _scene.reset();
    _multisample.reset();
    if (_gl) SDL_GL_DeleteContext(_gl);
    if (_window) SDL_DestroyWindow(_window);
    if (_sdlStarted) SDL_Quit();
}

bool WindowSession::Open() {
    const bool shot = !_o.screenshotPath.empty();
    // The font's glyphs are drawn, and the first scene built, while SDL opens the window and its
    // context.
    _ui = std::make_unique<UiRenderer>();
    _ui->PrepareFont("");
    if (_o.whileOpening) {
#ifdef __EMSCRIPTEN__
        _o.whileOpening();  // the web build has no threads
#else
        _opening = std::async(std::launch::async, _o.whileOpening);
#endif
    }
    bool gles = false;
    const bool context = OpenContext(shot, gles);
    // From here on the engine is the main thread's again.
    if (_opening.valid()) _opening.get();
    if (!context) return false;
    std::string error;
    _scene = std::make_unique<SceneRenderer>();
    if (!_scene->Init(gles, error) || !_ui->Init(gles, "", error)) {
        Log::Error("Window: renderer could not start: " + error);
        return false;
    }
    SDL_GL_SetSwapInterval(shot ? 0 : 1);  // may be unsupported: not an error
    _scene->CountSamplesShaded(_o.countSamplesShaded);
    _fence = std::make_unique<FrameFence>(_o.maxFramesInFlight);
    // Moving bodies and the camera rig are drawn between their last two physics steps.
    CameraInterpolation::Install();
    _scene->SetPoseProvider([](const Transform& t, Vec3& position, Quat& rotation) {
        return CameraInterpolation::Pose(t, position, rotation) ||
               BodyInterpolation::Pose(t, position, rotation);
    });
    Log::Info(std::string("Window: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    GLint windowSamples = 0;
    glGetIntegerv(GL_SAMPLES, &windowSamples);
    if (windowSamples > 1)
        Log::Info("Window: " + std::to_string(windowSamples) + "x multisampling");
    else if (_o.multisamples > 1)
        _multisample = std::make_unique<MultisampleTarget>();  // sized by Layout

    _soundAfterFirstFrame = !shot && _o.sound && !_o.soundAfterFirstTouch;
    Layout();
    Engine::SetHook(EngineHook::SceneReplaced, [this] { _sceneReplaced = true; });
    return true;
}

// Starts SDL's video and opens the window with the preferred kind of context.
bool WindowSession::OpenContext(bool shot, bool& gles) {
    if (shot) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Probing the video drivers and opening the context make libraries talk on standard error.
    StderrToLog noise("SDL: ");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (NoDisplay()) return false;
        Log::Error(std::string("Window: SDL could not start: ") + SDL_GetError());
        return false;
    }
    _sdlStarted = true;
    if (!shot && NoDisplay()) return false;
    // The preferred kind of context first, multisampled where asked; a driver that refuses a
    // multisampled window gets a plain one (the frame is then multisampled in a framebuffer of ours).
    const int samples = _o.multisamples > 1 ? _o.multisamples : 0;
    // Offscreen (screenshots) the window's own samples never reach the picture read back: there
    // the framebuffer of ours always does it.
    const bool askWindow = samples > 0 && !shot;
    for (int attempt = 0; attempt < 4 && !_gl; ++attempt) {
        gles = attempt < 2 ? _o.gles : !_o.gles;
        const bool multisampled = attempt % 2 == 0 && askWindow;
        if (attempt % 2 == 1 && !askWindow) continue;  // the same request again
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisampled ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisampled ? samples : 0);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (_o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        _fullscreen = _o.fullscreen;
        _windowedW = _o.width;
        _windowedH = _o.height;
        if (_window) SDL_DestroyWindow(_window);
        _window = SDL_CreateWindow(_o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _o.width,
                                   _o.height, flags);
        if (!_window) continue;
        _gl = SDL_GL_CreateContext(_window);
    }
    if (!_gl) {
        Log::Error(std::string("Window: no OpenGL 3.3 or ES 3.0 context: ") + SDL_GetError());
        return false;
    }
    KeepGlDriverLoaded();
    return true;
}

// True, saying so in one line, when SDL found no display to show a window on: it then falls back
// to a driver that draws nowhere, and the game would run unseen.
bool WindowSession::NoDisplay() {
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool drawsNowhere =
        !driver || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
    if (!drawsNowhere || (driver && asked && SDL_strcmp(asked, driver) == 0)) return false;
    _noDisplay = true;
    Log::Error(
        "No display to open the game's window on: run with --headless to play without a window, or with "
        "--screenshot FILE to draw offscreen");
    return true;
}

void WindowSession::OpenSound() {
    _soundTried = true;
    std::string error;
    {
        // Without a sound card ALSA writes its configuration errors: they belong in the log file.
        StderrToLog noise("Audio: ");
        _audio = SdlAudioBackend::Open(error);
    }
    if (_audio) {
        Audio::SetBackend(_audio);
        AudioSource::ResumeLoops();  // the music the scene started before the device was open
    } else
        Log::Warning("Sound is off: " + error);
}

void WindowSession::Layout() {
    SDL_GL_GetDrawableSize(_window, &_drawW, &_drawH);
    _gate.Forget();
    if (_multisample) {
        std::string error;
        const bool first = !_multisample->ready();
        if (_multisample->Resize(_drawW, _drawH, _o.multisamples, error)) {
            if (first)
                Log::Info("Window: " + std::to_string(_multisample->samples()) +
                          "x multisampling in a framebuffer resolved into the window");
        } else {
            Log::Info("Window: no multisampling: " + error);
            _multisample.reset();
        }
    }
    _viewport = GameViewport(_drawW, _drawH);
    Screen::SetSize(_viewport.width, _viewport.height);
}

Vec2 WindowSession::MouseToScreen(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    // Window points to drawable pixels (they differ on high-density screens).
    const float sx = static_cast<float>(_drawW) / static_cast<float>(std::max(1, ww));
    const float sy = static_cast<float>(_drawH) / static_cast<float>(std::max(1, wh));
    return WindowToScreen({static_cast<float>(x) * sx, static_cast<float>(y) * sy}, _viewport, _drawH);
}

// The player went away (another window, or the page went to the background): nothing stays held,
// and the game pauses.
void WindowSession::Away() {
    if (_mouseDown) PointerInput::Up(PointerInput::kMousePointerId, _lastMouse);
    _mouseDown = false;
    _bars.Clear();
    Input::Reset();
    if (_o.onFocusLost) _o.onFocusLost();
}

namespace {

// What a replay ignores of the window: the player's input and the focus changes it recorded.
bool IsInputEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return true;
        case SDL_WINDOWEVENT:
            return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                   e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                   e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_SHOWN;
        default:
            return false;
    }
}

}  // namespace

void WindowSession::HandleEvent(const SDL_Event& e) {
    // Whether the window is seen decides what is drawn, whoever feeds the input.
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_MINIMIZED:
                _hidden = true;
                break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_EXPOSED:
                _hidden = false;
                _gate.Forget();  // what the screen shows now is not known
                break;
            default:
                break;
        }
    }
    if (!_o.liveInput && IsInputEvent(e)) return;
    switch (e.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                Layout();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                Away();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
            _mouseDown = true;
            _lastMouse = _bars.Down(PointerInput::kMousePointerId, MouseToScreen(e.button.x, e.button.y),
                                    _viewport.width, _viewport.height);
            PointerInput::Down(PointerInput::kMousePointerId, _lastMouse);
            break;
        case SDL_MOUSEMOTION:
            if (!_mouseDown || e.motion.which == SDL_TOUCH_MOUSEID) break;
            _lastMouse = _bars.Move(PointerInput::kMousePointerId, MouseToScreen(e.motion.x, e.motion.y));
            PointerInput::Move(PointerInput::kMousePointerId, _lastMouse);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID || !_mouseDown)
                break;
            _mouseDown = false;
            _lastMouse = _bars.Up(PointerInput::kMousePointerId, MouseToScreen(e.button.x, e.button.y));
            PointerInput::Up(PointerInput::kMousePointerId, _lastMouse);
            if (_o.sound && !_soundTried) OpenSound();
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            Vec2 p = WindowToScreen(
                {e.tfinger.x * static_cast<float>(_drawW), e.tfinger.y * static_cast<float>(_drawH)},
                _viewport, _drawH);
            const int id = static_cast<int>(e.tfinger.fingerId & 0xffff);
            ++_touchEvents;
            if (e.type == SDL_FINGERDOWN)
                PointerInput::Down(id, _bars.Down(id, p, _viewport.width, _viewport.height));
            if (e.type == SDL_FINGERMOTION) PointerInput::Move(id, _bars.Move(id, p));
            if (e.type == SDL_FINGERUP) {
                PointerInput::Up(id, _bars.Up(id, p));
                // A finger lifted is a gesture: the browser now lets sound start.
                if (_o.sound && !_soundTried) OpenSound();
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const Key key = KeyFromSdlScancode(e.key.keysym.scancode);
            if (e.type == SDL_KEYDOWN) {
                if (key == Key::F11) ToggleFullscreen();
                Input::InjectKeyDown(key);
            } else {
                Input::InjectKeyUp(key);
            }
            break;
        }
        default:
            break;
    }
}

void WindowSession::ToggleFullscreen() {
    // Our own record of the state, not the window's flags: without a window manager the flag is
    // never confirmed, and a second F11 read it as still windowed and went fullscreen again.
    _fullscreen = !_fullscreen;
    if (_fullscreen) SDL_GetWindowSize(_window, &_windowedW, &_windowedH);
    SDL_SetWindowFullscreen(_window, _fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Nor does anything else then give the window its size back.
    if (!_fullscreen && _windowedW > 0 && _windowedH > 0) SDL_SetWindowSize(_window, _windowedW, _windowedH);
    Layout();
}

void WindowSession::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

bool WindowSession::Step(int64_t deltaUs, bool mustDraw) {
    // Opening a sound device can take longer than a frame (drivers are probed): it waits until the
    // first frame is on screen, and the music the scene started goes on on it.
    if (_soundAfterFirstFrame && !_soundTried && _presented > 0) OpenSound();
    _sceneReplaced = false;
    _drawn = false;
    const auto engineStart = std::chrono::steady_clock::now();
    Engine::Frame(deltaUs);
    _engineFrameUs =
        std::chrono::duration<float, std::micro>(std::chrono::steady_clock::now() - engineStart).count();
    if (_sceneReplaced) {
        _scene->SceneReplaced();
        _gate.Forget();
        return false;
    }
    // Nobody sees a hidden window: nothing is worked out or drawn for it.
    if (_hidden && !mustDraw) return false;
    const float dt = static_cast<float>(deltaUs) / 1e6f;
    FrameDigest content;
    content.Add(_scene->Prepare(_viewport, Time::time()));
    content.Add(_ui->Prepare(_viewport, _drawW, _drawH, dt));
    content.Add(_drawW);
    content.Add(_drawH);
    const RedrawGate::Frame frame = _gate.Next(content.value(), Time::unscaledTimeUs(), mustDraw);
    if (!frame.draw) return false;
    _drawn = true;
    if (_multisample) _multisample->Bind();
    if (_viewport.x > 0) {
        // The bars beside a portrait game in a wide window.
        glViewport(0, 0, _drawW, _drawH);
        glClearColor(0.0f, 0.05f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    _scene->Draw(frame.waterSeconds);
    _ui->Draw();
    if (_multisample) _multisample->Resolve();  // before a screenshot reads the window back
    return true;
}

void WindowSession::Present() {
    if (!_drawn) return;
    SDL_GL_SwapWindow(_window);
    _fence->FrameSubmitted();
    ++_presented;
}

void WindowSession::WaitForNextFrame() {
    SDL_DisplayMode mode;
    int hz = 60;
    if (SDL_GetWindowDisplayMode(_window, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
    SDL_WaitEventTimeout(nullptr, std::max(1, 1000 / hz));
}

void WindowSession::WaitUntilDrawn() {
    glFinish();
}

FrameStats WindowSession::stats() const {
    FrameStats s;
    s.framesDrawn = _fence ? _fence->framesDrawn() : 0;
    s.framesPresented = _presented;
    s.sceneDrawCalls = _scene ? _scene->stats().drawCalls : 0;
    s.meshesDrawn = _scene ? _scene->stats().drawn : 0;
    s.uiDrawCalls = _ui ? _ui->lastDrawCalls() : 0;
    s.sceneSamplesShaded = _scene ? _scene->stats().samplesShaded : -1;
    if (s.sceneSamplesShaded >= 0) {
        GLint samples = 0;
        glGetIntegerv(GL_SAMPLES, &samples);  // of the framebuffer the scene was drawn into
        if (_multisample) samples = _multisample->samples();
        s.viewportSamples = static_cast<int64_t>(_viewport.width) * _viewport.height * std::max(1, samples);
    }
    return s;
}

}  // namespace engine
