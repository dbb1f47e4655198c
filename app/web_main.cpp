// reefrun for the browser: the same game as the desktop executable, started in the page's canvas.
// Progress lives in the browser's localStorage. The page (web/index.html) reads the game's state
// through reefrun_state() and the frame times through reefrun_frame_times().
#include <emscripten.h>

#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>

#include "app/pause_on_focus_loss.h"
#include "app/web_state.h"
#include "client/web_client.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/settings/browser_settings_store.h"
#include "platform/settings/settings.h"
#include "scenes/game_build.h"

namespace {

EM_JS(void, ShowPageError, (const char* message), {
    if (typeof reefrunFailed == "function") reefrunFailed(UTF8ToString(message));
});

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* reefrun_state() {
    static std::string text;
    text = app::WebStateJson();
    return text.c_str();
}

// Frames run so far (tests wait for frames between the steps of a gesture).
EMSCRIPTEN_KEEPALIVE int reefrun_frame() {
    return engine::Time::frameCount();
}

EMSCRIPTEN_KEEPALIVE const char* reefrun_frame_times() {
    static std::string text;
    text = app::WebFrameTimesJson();
    return text.c_str();
}

}  // extern "C"

int main() {
    setenv("REEFRUN_ASSETS", "/assets", 0);  // packed into the page's data file
    engine::Log::SetConsoleEnabled(true);
    engine::Random::InitState(static_cast<uint64_t>(std::time(nullptr)));
    engine::Settings::Use(engine::BrowserSettingsStore::OpenLocalStorage());
    try {
        scenes::RegisterGameBuild();
        engine::SceneManager::LoadSceneNow(scenes::StartSceneIndex());
    } catch (const std::exception& e) {
        // Broken game data: say which file and field on the page.
        engine::Log::Error(std::string("reefrun: ") + e.what());
        ShowPageError(e.what());
        return 1;
    }
    engine::WindowOptions window;
    window.onFocusLost = app::PauseLikeThePauseControl;
    if (engine::WebClient::Run(window) != 0) {
        ShowPageError("This browser gave the game no WebGL 2 context.");
        return 1;
    }
    return 0;
}
