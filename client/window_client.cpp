#include "client/window_client.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "client/game_viewport.h"
#include "client/screenshot.h"
#include "client/sdl_audio_backend.h"
#include "client/sdl_keys.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/ui/input.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/screen.h"
#include "render/body_interpolation.h"
#include "render/camera_interpolation.h"
#include "render/ui_renderer.h"

namespace engine {

namespace {

// Set while the program's statics are made, just before main: the start for the first frame's log line.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

// One run of the client: window, context, renderers, and the input state between events.
class Session {
  public:
    explicit Session(const WindowOptions& o) : _o(o) {}
    ~Session();
    int Run();

  private:
    bool Open();
    void Layout();
    void HandleEvent(const SDL_Event& e);
    void Draw(float dt);
    Vec2 MouseToScreen(int x, int y) const;

    const WindowOptions& _o;
    SDL_Window* _window = nullptr;
    SDL_GLContext _gl = nullptr;
    std::unique_ptr<SceneRenderer> _scene;
    std::unique_ptr<UiRenderer> _ui;
    std::shared_ptr<SdlAudioBackend> _audio;
    Viewport _viewport;
    int _drawW = 1, _drawH = 1;  // drawable pixels
    bool _mouseDown = false;
    Vec2 _lastMouse;
    bool _quit = false;
    bool _sdlStarted = false;
    // Set when a scene is unloaded: the scene that replaced it has not run a frame yet.
    bool _sceneReplaced = false;
};

constexpr const char* kSceneHookKey = "window-client";

Session::~Session() {
    Engine::RemoveHook(EnginePhase::SceneUnloading, kSceneHookKey);
    CameraInterpolation::Uninstall();
    if (_audio) Audio::SetBackend(nullptr);  // back to silence before the device closes
    _audio.reset();
    _ui.reset();
    _scene.reset();
    if (_gl) SDL_GL_DeleteContext(_gl);
    if (_window) SDL_DestroyWindow(_window);
    if (_sdlStarted) SDL_Quit();
}

bool Session::Open() {
    const bool shot = !_o.screenshotPath.empty();
    if (shot) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window: SDL could not start: ") + SDL_GetError());
        return false;
    }
    _sdlStarted = true;
    for (int attempt = 0; attempt < 2 && !_gl; ++attempt) {
        const bool gles = attempt == 0 ? _o.gles : !_o.gles;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (_o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (_window) SDL_DestroyWindow(_window);
        _window = SDL_CreateWindow(_o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _o.width,
                                   _o.height, flags);
        if (!_window) continue;
        _gl = SDL_GL_CreateContext(_window);
        if (_gl) {
            std::string error;
            _scene = std::make_unique<SceneRenderer>();
            _ui = std::make_unique<UiRenderer>();
            if (!_scene->Init(gles, error) || !_ui->Init(gles, "", error)) {
                Log::Error("Window: renderer could not start: " + error);
                return false;
            }
        }
    }
    if (!_gl) {
        Log::Error(std::string("Window: no OpenGL 3.3 or ES 3.0 context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_SetSwapInterval(shot ? 0 : 1);  // may be unsupported: not an error
    // Moving bodies and the camera rig are drawn between their last two physics steps.
    CameraInterpolation::Install();
    _scene->SetPoseProvider([](const Transform& t, Vec3& position, Quat& rotation) {
        return CameraInterpolation::Pose(t, position, rotation) ||
               BodyInterpolation::Pose(t, position, rotation);
    });
    Log::Info(std::string("Window: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)));

    if (!shot && _o.sound) {
        std::string error;
        _audio = SdlAudioBackend::Open(error);
        if (_audio)
            Audio::SetBackend(_audio);
        else
            Log::Warning("Sound is off: " + error);
    }
    Layout();
    Engine::SetHook(EnginePhase::SceneUnloading, kSceneHookKey, [this] { _sceneReplaced = true; });
    return true;
}

void Session::Layout() {
    SDL_GL_GetDrawableSize(_window, &_drawW, &_drawH);
    _viewport = GameViewport(_drawW, _drawH);
    Screen::SetSize(_viewport.width, _viewport.height);
}

Vec2 Session::MouseToScreen(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    // Window points to drawable pixels (they differ on high-density screens).
    const float sx = static_cast<float>(_drawW) / static_cast<float>(std::max(1, ww));
    const float sy = static_cast<float>(_drawH) / static_cast<float>(std::max(1, wh));
    return WindowToScreen({static_cast<float>(x) * sx, static_cast<float>(y) * sy}, _viewport, _drawH);
}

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
                   e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        default:
            return false;
    }
}

void Session::HandleEvent(const SDL_Event& e) {
    if (!_o.liveInput && IsInputEvent(e)) return;
    switch (e.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                Layout();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Nothing stays held while the player is away.
                if (_mouseDown) PointerInput::Up(PointerInput::kMousePointerId, _lastMouse);
                _mouseDown = false;
                Input::Reset();
                if (_o.onFocusLost) _o.onFocusLost();
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && _o.onFocusGained) _o.onFocusGained();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
            _mouseDown = true;
            _lastMouse = MouseToScreen(e.button.x, e.button.y);
            PointerInput::Down(PointerInput::kMousePointerId, _lastMouse);
            break;
        case SDL_MOUSEMOTION:
            if (!_mouseDown || e.motion.which == SDL_TOUCH_MOUSEID) break;
            _lastMouse = MouseToScreen(e.motion.x, e.motion.y);
            PointerInput::Move(PointerInput::kMousePointerId, _lastMouse);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID || !_mouseDown)
                break;
            _mouseDown = false;
            _lastMouse = MouseToScreen(e.button.x, e.button.y);
            PointerInput::Up(PointerInput::kMousePointerId, _lastMouse);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            Vec2 p = WindowToScreen(
                {e.tfinger.x * static_cast<float>(_drawW), e.tfinger.y * static_cast<float>(_drawH)},
                _viewport, _drawH);
            const int id = static_cast<int>(e.tfinger.fingerId & 0xffff);
            if (e.type == SDL_FINGERDOWN) PointerInput::Down(id, p);
            if (e.type == SDL_FINGERMOTION) PointerInput::Move(id, p);
            if (e.type == SDL_FINGERUP) PointerInput::Up(id, p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const Key key = KeyFromSdlScancode(e.key.keysym.scancode);
            if (e.type == SDL_KEYDOWN) {
                if (key == Key::F11) {
                    const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    Layout();
                }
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

void Session::Draw(float dt) {
    if (_viewport.x > 0) {
        // The bars beside a portrait game in a wide window.
        glViewport(0, 0, _drawW, _drawH);
        glClearColor(0.0f, 0.05f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    _scene->Render(_viewport, Time::unscaledTime(), Time::time());
    _ui->Render(_viewport, _drawW, _drawH, dt);
}

int Session::Run() {
    if (!Open()) return 1;
    const bool shot = !_o.screenshotPath.empty();
    const int frames = _o.frames > 0 ? _o.frames : (shot ? 60 : 0);
    const float fixed = shot ? 1.0f / 60.0f : _o.fixedFrameSeconds;
    bool saved = false;
    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // In screenshot mode the run goes on past its last frame until a frame has been drawn.
    for (int frame = 1;
         !_quit && !Application::quitRequested() && (frames == 0 || frame <= frames || (shot && !saved));
         ++frame) {
        if (_o.beforeFrame) _o.beforeFrame(frame);
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e);
        const uint64_t now = SDL_GetPerformanceCounter();
        int64_t deltaUs = fixed > 0.0f ? std::llround(static_cast<double>(fixed) * 1e6)
                                       : std::llround(static_cast<double>(now - last) / freq * 1e6);
        last = now;
        if (_o.frameDelta) deltaUs = _o.frameDelta(deltaUs);
        _sceneReplaced = false;
        Engine::Frame(deltaUs);
        const float dt = static_cast<float>(deltaUs) / 1e6f;
        if (_sceneReplaced) {
            // A scene loaded at the end of this frame has been built but not started: its menus and
            // camera are not set up yet. The last frame stays on screen until it has run a frame.
            if (_o.afterFrame) _o.afterFrame(frame);
            continue;
        }
        Draw(dt);
        if (shot && frame >= frames) {
            std::string error;
            if (!SaveScreenshot(_o.screenshotPath, 0, 0, _drawW, _drawH, error)) {
                Log::Error("Screenshot: " + error);
                return 2;
            }
            Log::Info("Screenshot: " + _o.screenshotPath);
            saved = true;
        }
        SDL_GL_SwapWindow(_window);
        if (frame == 1) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - kProgramStart);
            Log::Info("Window: first frame presented " + std::to_string(ms.count()) + " ms after start");
        }
        if (_o.afterFrame) _o.afterFrame(frame);
    }
    if (shot && !saved) {
        Log::Error("Screenshot: the game ended before frame " + std::to_string(frames) + "; nothing written");
        return 2;
    }
    return 0;
}

}  // namespace

int WindowClient::Run(const WindowOptions& options) {
    Session session(options);
    return session.Run();
}

}  // namespace engine
