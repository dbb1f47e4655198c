#include "client/window_client.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <string>

#include "client/screenshot.h"
#include "client/window_session.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace engine {

namespace {

// Set while the program's statics are made, just before main: the start for the first frame's log line.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

int RunLoop(WindowSession& session) {
    if (!session.Open()) return session.noDisplay() ? 2 : 1;
    const WindowOptions& o = session.options();
    const bool shot = !o.screenshotPath.empty();
    const int frames = o.frames > 0 ? o.frames : (shot ? 60 : 0);
    const float fixed = shot ? 1.0f / 60.0f : o.fixedFrameSeconds;
    bool saved = false;
    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // In screenshot mode the run goes on past its last frame until a frame has been drawn.
    for (int frame = 1; !session.closed() && !Application::quitRequested() &&
                        (frames == 0 || frame <= frames || (shot && !saved));
         ++frame) {
        if (o.beforeFrame) o.beforeFrame(frame);
        session.PollEvents();
        const uint64_t now = SDL_GetPerformanceCounter();
        int64_t deltaUs = fixed > 0.0f ? std::llround(static_cast<double>(fixed) * 1e6)
                                       : std::llround(static_cast<double>(now - last) / freq * 1e6);
        last = now;
        if (o.frameDelta) deltaUs = o.frameDelta(deltaUs);
        // The frame a screenshot is taken of is drawn whether or not its picture changed.
        const bool drawn = session.Step(deltaUs, shot && frame >= frames);
        if (drawn && o.onDrawn) o.onDrawn(frame);
        if (shot && drawn && frame >= frames) {
            std::string error;
            if (!SaveScreenshot(o.screenshotPath, 0, 0, session.drawableWidth(), session.drawableHeight(),
                                error)) {
                Log::Error("Screenshot: " + error);
                return 2;
            }
            Log::Info("Screenshot: " + o.screenshotPath);
            saved = true;
        }
        session.Present();
        // A frame left undrawn does not wait for the display: the loop waits for the next one, or
        // for the player, instead.
        if (!drawn && fixed <= 0.0f) session.WaitForNextFrame();
        if (frame == 1) {
            // Presented means drawn: the line waits for the GPU (a software one draws after the swap).
            session.WaitUntilDrawn();
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - kProgramStart);
            Log::Info("Window: first frame presented " + std::to_string(ms.count()) + " ms after start");
        }
        if (o.afterFrame) o.afterFrame(frame);
        if (o.frameStats) {
            FrameStats stats = session.stats();
            stats.frame = frame;
            o.frameStats(stats);
        }
    }
    if (shot && !saved) {
        Log::Error("Screenshot: the game ended before frame " + std::to_string(frames) + "; nothing written");
        return 2;
    }
    return 0;
}

}  // namespace

int WindowClient::Run(const WindowOptions& options) {
    WindowSession session(options);
    return RunLoop(session);
}

}  // namespace engine
