/*
 * Keeps one window session in static state and advances it from the browser's frame callback. Run
 * opens the session, registers Frame and returns; Frame then times, steps and presents the game
 * until a quit or a closed window makes EndGame drop the session. The query functions read the
 * same state: those that need the session check for it first, while the frame times outlive it.
 */
#include "client/web_client.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "client/window_session.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"

namespace engine {
namespace {

// The typeof test lets a page leave the function out without the call throwing.
EM_JS(void, CallPageFirstFrame, (), {
    if (typeof reefrunFirstFrame == "function") reefrunFirstFrame();
});
EM_JS(void, CallPageEnded, (), {
    if (typeof reefrunEnded == "function") reefrunEnded();
});

struct WebShell {
    std::unique_ptr<WindowSession> session;
    int frame = 0;
    double lastStart = 0.0;
    // A ring of the latest frame times.
    WebClient::FrameTimes times;
    int next = 0;
};

// Static because Run returns while the callback still needs the state.
WebShell& Shell() {
    static WebShell shell;
    return shell;
}

// Overwrites the oldest entry once the ring is full: after slot 599 `next` wraps to 0, and `count`
// stays at 600. Reads the session, so it must run before EndGame.
void Record(WebShell& s, float workMs, float intervalMs, float bulletUs) {
    auto& t = s.times;
    t.workMs[static_cast<size_t>(s.next)] = workMs;
    t.intervalMs[static_cast<size_t>(s.next)] = intervalMs;
    t.engineUs[static_cast<size_t>(s.next)] = s.session->engineFrameUs();
    t.bulletUs[static_cast<size_t>(s.next)] = bulletUs;
    s.next = (s.next + 1) % WebClient::FrameTimes::kCapacity;
    t.count = std::min(t.count + 1, WebClient::FrameTimes::kCapacity);
}

void EndGame(WebShell& s) {
    // Cancelled before the session goes, since Frame uses the session without a null check.
    emscripten_cancel_main_loop();
    s.session.reset();  // the GL context, the sound device and SDL go with it
    Log::Info("Web: the game has ended");
    CallPageEnded();
}

void Frame(void*) {
    WebShell& s = Shell();
    const double start = emscripten_get_now();
    const WindowOptions& o = s.session->options();
    // The browser pauses frame callbacks in background pages; the engine clamps the long delta.
    // A fixed frame time makes every browser frame the same step of the game however slow it is.
    int64_t deltaUs = s.frame == 0 ? 0 : std::llround((start - s.lastStart) * 1000.0);
    // Replaces the measured delta: 1/60 s becomes 16667 microseconds. A frameDelta callback still
    // has the last word below.
    if (o.fixedFrameSeconds > 0.0f) deltaUs = std::llround(static_cast<double>(o.fixedFrameSeconds) * 1e6);
    ++s.frame;
    if (o.beforeFrame) o.beforeFrame(s.frame);
    s.session->PollEvents();
    if (o.frameDelta) deltaUs = o.frameDelta(deltaUs);
    // The counter is cumulative, so this frame's share is the difference around Step: 2,500,000 ns
    // more gives 2500 microseconds.
    const int64_t bulletBefore = PhysicsWorld::Instance().simulationNanoseconds();
    s.session->Step(deltaUs);
    const auto bulletUs =
        static_cast<float>(PhysicsWorld::Instance().simulationNanoseconds() - bulletBefore) / 1e3f;
    s.session->Present();
    if (s.frame == 1) CallPageFirstFrame();
    if (o.afterFrame) o.afterFrame(s.frame);
    // The first frame has no earlier start to measure an interval from, so it is not recorded.
    if (s.frame > 1)
        Record(s, static_cast<float>(emscripten_get_now() - start), static_cast<float>(start - s.lastStart),
               bulletUs);
    s.lastStart = start;
    // Must stay last, as EndGame destroys the session used above.
    if (Application::quitRequested() || s.session->closed()) EndGame(s);
}

}  // namespace

int WebClient::Run(const WindowOptions& options) {
    WebShell& s = Shell();
    WindowOptions o = options;
    // The window starts at the canvas's CSS size; SDL then sizes its pixels by the device pixel ratio
    // and follows the page's resizes.
    double width = o.width, height = o.height;
    if (emscripten_get_element_css_size("#canvas", &width, &height) == EMSCRIPTEN_RESULT_SUCCESS) {
        o.width = std::max(1, static_cast<int>(width));
        o.height = std::max(1, static_cast<int>(height));
    }
    o.gles = true;
    o.soundAfterFirstTouch = true;
    s.session = std::make_unique<WindowSession>(std::move(o));
    if (!s.session->Open()) {
        s.session.reset();
        return 1;
    }
    // A rate of 0 follows the browser's own animation frames; false makes the call return instead
    // of unwinding the stack, so Run can return 0.
    emscripten_set_main_loop_arg(Frame, nullptr, 0, false);
    return 0;
}

// Shifts by the viewport's corner, flips y, then scales by CSS width over drawable width. With a
// 1080x1920 drawable on a 540 px wide canvas and the viewport at 0,0, (100, 200) becomes (50,
// 860). Without a session the point comes back unchanged.
Vec2 WebClient::ScreenToPage(Vec2 p) {
    const WebShell& s = Shell();
    if (!s.session) return p;
    double cssWidth = 1.0, cssHeight = 1.0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const Viewport& vp = s.session->viewport();
    const float cssPerPixel =
        static_cast<float>(cssWidth) / static_cast<float>(std::max(1, s.session->drawableWidth()));
    const float x = p.x + static_cast<float>(vp.x);
    const float y = static_cast<float>(s.session->drawableHeight()) - (p.y + static_cast<float>(vp.y));
    return {x * cssPerPixel, y * cssPerPixel};
}

int WebClient::TouchEvents() {
    const WebShell& s = Shell();
    return s.session ? s.session->touchEvents() : 0;
}

int64_t WebClient::FramesPresented() {
    const WebShell& s = Shell();
    return s.session ? s.session->stats().framesPresented : 0;
}

WebClient::FrameTimes WebClient::RecentFrameTimes() {
    const WebShell& s = Shell();
    FrameTimes ordered;
    const int n = s.times.count;
    // The oldest entry. Adding the capacity keeps the left side of % from going negative: a full
    // ring with `next` 5 gives 5 - 600 + 600 = 5.
    const int first = (s.next - n + FrameTimes::kCapacity) % FrameTimes::kCapacity;
    for (int i = 0; i < n; ++i) {
        const size_t from = static_cast<size_t>((first + i) % FrameTimes::kCapacity);
        ordered.workMs[static_cast<size_t>(i)] = s.times.workMs[from];
        ordered.intervalMs[static_cast<size_t>(i)] = s.times.intervalMs[from];
        ordered.engineUs[static_cast<size_t>(i)] = s.times.engineUs[from];
        ordered.bulletUs[static_cast<size_t>(i)] = s.times.bulletUs[from];
    }
    ordered.count = n;
    return ordered;
}

}  // namespace engine
