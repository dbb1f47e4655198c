#include "app/window_run.h"

#include <utility>

#include "app/autoplay_bot.h"
#include "app/pause_on_focus_loss.h"
#include "client/window_client.h"
#include "platform/core/engine.h"
#include "replay/frame_tap.h"

namespace app {

int RunWindow(const Options& options, AutoplayBot* bot, replay::FrameTap* tap,
              std::function<void()> buildFirstScene) {
    engine::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    window.screenshotPath = options.screenshotPath;
    window.frames = options.frames;
    window.onFocusLost = PauseLikeThePauseControl;
    window.whileOpening = std::move(buildFirstScene);
    if (bot || tap)
        window.beforeFrame = [bot, tap](int) {
            // The tap first: a leaderboard run may rebuild the level the bot is about to play.
            if (tap) tap->BeforeFrame();
            if (bot) bot->BeforeFrame();
        };
    if (tap) {
        // A replay feeds its own input; a recording notes focus changes before the game reacts.
        window.liveInput = options.replayPath.empty();
        window.onFocusLost = [tap] {
            tap->FocusChanged(false);
            PauseLikeThePauseControl();
        };
        window.onFocusGained = [tap] { tap->FocusChanged(true); };
        window.frameDelta = [tap](int64_t measuredUs) { return tap->FrameDelta(measuredUs); };
        window.afterFrame = [tap](int) {
            tap->AfterFrame();
            if (tap->Finished()) engine::Application::Quit();
        };
    }
    return engine::WindowClient::Run(window);
}

}  // namespace app
