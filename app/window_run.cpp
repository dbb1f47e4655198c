#include "app/window_run.h"

#include "app/autoplay_bot.h"
#include "client/window_client.h"
#include "platform/core/objects.h"
#include "platform/ui/button.h"

namespace app {

namespace {

// A window that loses focus pauses the run the way the pause control does (time stopped and the
// pause panel shown), so the player comes back to a game waiting for them.
void PauseLikeThePauseControl() {
    auto pause = engine::FindGameObject("PauseButton");
    if (!pause) return;
    if (auto button = pause->GetComponent<engine::Button>()) button->onClick.Invoke();
}

}  // namespace

int RunWindow(const Options& options, AutoplayBot* bot) {
    engine::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    window.screenshotPath = options.screenshotPath;
    window.frames = options.frames;
    window.onFocusLost = PauseLikeThePauseControl;
    if (bot) window.beforeFrame = [bot](int) { bot->BeforeFrame(); };
    return engine::WindowClient::Run(window);
}

}  // namespace app
