#include "app/headless_run.h"

#include <cmath>
#include <string>

#include "app/autoplay_bot.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/log/log.h"

namespace app {

int RunHeadless(const Options& options, AutoplayBot* bot) {
    // A frame count runs exactly that many frames; otherwise the time given, or with none until the
    // game quits or ten minutes of game time have passed.
    const float seconds = options.seconds > 0.0f ? options.seconds : 600.0f;
    const int64_t frameUs = 16667;
    const int64_t frames =
        options.frames > 0 ? options.frames
                           : static_cast<int64_t>(std::ceil(seconds * 1e6 / static_cast<double>(frameUs)));
    for (int64_t i = 0; i < frames && !engine::Application::quitRequested(); ++i) {
        if (bot) bot->BeforeFrame();
        engine::Engine::Frame(frameUs);
    }
    engine::Log::Info("Headless run ended after " + std::to_string(engine::Time::frameCount()) + " frames");
    return 0;
}

}  // namespace app
