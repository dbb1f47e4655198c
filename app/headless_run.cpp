#include "app/headless_run.h"

#include <cmath>
#include <limits>
#include <string>

#include "app/autoplay_bot.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "replay/frame_tap.h"

namespace app {

int RunHeadless(const Options& options, AutoplayBot* bot, replay::FrameTap* tap) {
    // A frame count runs exactly that many frames; otherwise the time given, or with none until the
    // game quits or ten minutes of game time have passed. A replay runs until its recording ends
    // (or for the frames given).
    const float seconds = options.seconds > 0.0f ? options.seconds : 600.0f;
    const int64_t frameUs = 16667;
    int64_t frames = options.frames > 0
                         ? options.frames
                         : static_cast<int64_t>(std::ceil(seconds * 1e6 / static_cast<double>(frameUs)));
    if (!options.replayPath.empty() && options.frames == 0) frames = std::numeric_limits<int64_t>::max();
    for (int64_t i = 0; i < frames && !engine::Application::quitRequested(); ++i) {
        if (tap && tap->Finished()) break;
        // The tap first: a leaderboard run may rebuild the level the bot is about to play.
        if (tap) tap->BeforeFrame();
        if (bot) bot->BeforeFrame();
        engine::Engine::Frame(tap ? tap->FrameDelta(frameUs) : frameUs);
        if (tap) tap->AfterFrame();
    }
    engine::Log::Info("Headless run ended after " + std::to_string(engine::Time::frameCount()) + " frames");
    return 0;
}

}  // namespace app
