// reefrun for the browser: the same game as the desktop executable, started in the page's canvas.
// Progress lives in the browser's localStorage. The page (web/index.html) reads the game's state
// through reefrun_state() and the frame times through reefrun_frame_times(); the run recorded so far
// is saved by reefrun_save_run() (app/web_recording.h).
//
// Two page parameters serve tests: "?fixedstep" makes every browser frame one physics step of the
// game (0.02 s), so the game runs the same however slow the machine draws; "seed=N" fixes the
// random generator's seed (otherwise the clock's); "autoplay" lets the bot play, as the desktop
// executable's --autoplay does (the speed and memory benchmarks of the web build).
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>

#include "app/autoplay_bot.h"
#include "app/options.h"
#include "app/pause_on_focus_loss.h"
#include "app/web_recording.h"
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

EM_JS(int, PageAsksFixedSteps, (), { return new URLSearchParams(location.search).has("fixedstep") ? 1 : 0; });
EM_JS(int, PageAsksAutoplay, (), { return new URLSearchParams(location.search).has("autoplay") ? 1 : 0; });

// The page's "seed" parameter as text, or an empty text; the caller frees it.
EM_JS(char*, PageSeedText, (), {
    var seed = new URLSearchParams(location.search).get("seed") || "";
    var size = lengthBytesUTF8(seed) + 1;
    var text = _malloc(size);
    stringToUTF8(seed, text, size);
    return text;
});

uint64_t ChosenSeed() {
    char* text = PageSeedText();
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(text, &end, 10);
    const bool given = *text != '\0' && *end == '\0';
    std::free(text);
    return given ? static_cast<uint64_t>(seed) : static_cast<uint64_t>(std::time(nullptr));
}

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

// The path of a complete replay of the run so far in the page's file system, or "!" and the reason
// it could not be written.
EMSCRIPTEN_KEEPALIVE const char* reefrun_save_run() {
    static std::string text;
    std::string error;
    text = app::WebRecording::SaveRunSoFar(error);
    if (text.empty()) text = "!" + error;
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* reefrun_frame_times() {
    static std::string text;
    text = app::WebFrameTimesJson();
    return text.c_str();
}

}  // extern "C"

int main() {
    engine::Application::SetName(app::kApplicationName);
    setenv("REEFRUN_ASSETS", "/assets", 0);  // packed into the page's data file
    engine::Log::SetConsoleEnabled(true);
    const uint64_t seed = ChosenSeed();
    engine::Random::InitState(seed);
    engine::Settings::Use(engine::BrowserSettingsStore::OpenLocalStorage(app::kApplicationName));
    engine::WindowOptions window;
    window.onFocusLost = app::PauseLikeThePauseControl;
    // Every run is recorded, as `reefrun --record` records it: the header takes the seed and the
    // stored progress as they are now.
    std::string recordingError;
    if (!app::WebRecording::Start(seed, scenes::StartSceneIndex(), window, recordingError))
        engine::Log::Warning("Web: this run is not recorded: " + recordingError);
    try {
        scenes::RegisterGameBuild();
        engine::SceneManager::LoadSceneNow(scenes::StartSceneIndex());
    } catch (const std::exception& e) {
        // Broken game data: say which file and field on the page.
        engine::Log::Error(std::string("reefrun: ") + e.what());
        ShowPageError(e.what());
        return 1;
    }
    if (PageAsksFixedSteps()) window.fixedFrameSeconds = static_cast<float>(engine::kFixedStepUs) / 1e6f;
    static app::AutoplayBot bot;
    if (PageAsksAutoplay()) window.beforeFrame = [](int) { bot.BeforeFrame(); };
    if (engine::WebClient::Run(window) != 0) {
        ShowPageError("This browser gave the game no WebGL 2 context.");
        return 1;
    }
    return 0;
}
