// reefrun for the browser: the same game as the desktop executable, started in the page's canvas.
// Progress lives in the browser's localStorage. The page (web/index.html) reads the game's state
// through reefrun_state() and the frame times through reefrun_frame_times(); reefrun_save_run()
// saves the run recorded so far.
//
// Before the first level starts the page's own origin is asked for its leaderboard
// (GET /api/version). When reefrun-server serves the page and verifies this game version, the game
// plays for it: each level is recorded from its start and a won level's run is submitted
// (app/leaderboard_session.h), with the identity and the runs not yet answered for kept in
// localStorage. Otherwise (a plain static host, no network) the whole page's run is recorded from
// the first frame (app/web_recording.h). The two exclude each other: both are the engine's one
// input listener, and a level's start resets the engine under a whole-page recording.
//
// Two page parameters serve tests: "?fixedstep" makes every browser frame one physics step of the
// game (0.02 s), so the game runs the same however slow the machine draws; "seed=N" fixes the
// random generator's seed (otherwise the clock's), and with a leaderboard the lower half of every
// level's seed (the upper half is the player's tag); "autoplay" lets the bot play, as the desktop
// executable's --autoplay does (the speed and memory benchmarks of the web build; a leaderboard
// refuses the bot's runs, which say who played them).
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/autoplay_bot.h"
#include "app/browser_leaderboard_store.h"
#include "app/leaderboard_session.h"
#include "app/options.h"
#include "app/pause_on_focus_loss.h"
#include "app/web_recording.h"
#include "app/web_state.h"
#include "client/http_worker.h"
#include "client/web_client.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/settings/browser_settings_store.h"
#include "platform/settings/settings.h"
#include "scenes/game_build.h"
#include "scenes/rank_panel.h"

#ifndef REEF_GAME_VERSION
#error "REEF_GAME_VERSION must name the game's version"
#endif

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

// The page's seed, when it gives one.
std::optional<uint64_t> GivenSeed() {
    char* text = PageSeedText();
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(text, &end, 10);
    const bool given = *text != '\0' && *end == '\0';
    std::free(text);
    return given ? std::optional<uint64_t>(seed) : std::nullopt;
}

// How long the page waits for its origin to say whether it keeps a leaderboard before it plays
// without one.
constexpr double kLeaderboardAskMs = 5000.0;

struct WebGame {
    uint64_t seed = 0;
    std::optional<uint64_t> givenSeed;
    engine::WindowOptions window;
    std::unique_ptr<engine::HttpWorker> versionAsk;
    double askedAt = 0.0;
    std::unique_ptr<app::LeaderboardSession> leaderboard;
};

WebGame& Game() {
    static WebGame game;
    return game;
}

// Plays for the page's leaderboard: the session is the frame tap, as on the desktop.
bool PlayForLeaderboard(WebGame& game) {
    app::LeaderboardSession::Config config;
    if (game.givenSeed) config.runNumber = static_cast<uint32_t>(*game.givenSeed);
    config.bot = PageAsksAutoplay() != 0;
    std::string error;
    game.leaderboard = app::LeaderboardSession::Open(
        config, app::BrowserLeaderboardStore::OpenLocalStorage(app::kApplicationName), error);
    if (!game.leaderboard) {
        engine::Log::Warning("Web: the leaderboard is left out: " + error);
        return false;
    }
    app::LeaderboardSession* tap = game.leaderboard.get();
    scenes::SetLeaderboard(tap);
    engine::WindowOptions& window = game.window;
    window.beforeFrame = [tap](int) { tap->BeforeFrame(); };
    window.onFocusLost = [tap] {
        tap->FocusChanged(false);
        app::PauseLikeThePauseControl();
    };
    window.onFocusGained = [tap] { tap->FocusChanged(true); };
    window.frameDelta = [tap](int64_t measuredUs) { return tap->FrameDelta(measuredUs); };
    window.afterFrame = [tap](int) { tap->AfterFrame(); };
    engine::Log::Info("Web: playing for the leaderboard of this page's server");
    return true;
}

void StartGame(bool leaderboard) {
    WebGame& game = Game();
    if (!leaderboard || !PlayForLeaderboard(game)) {
        // Every run is recorded, as `reefrun --record` records it: the header takes the seed and
        // the stored progress as they are now.
        std::string recordingError;
        if (!app::WebRecording::Start(game.seed, scenes::StartSceneIndex(), game.window, recordingError))
            engine::Log::Warning("Web: this run is not recorded: " + recordingError);
    }
    try {
        scenes::RegisterGameBuild();
        engine::SceneManager::LoadSceneNow(scenes::StartSceneIndex());
    } catch (const std::exception& e) {
        // Broken game data: say which file and field on the page.
        engine::Log::Error(std::string("reefrun: ") + e.what());
        ShowPageError(e.what());
        return;
    }
    if (PageAsksFixedSteps()) game.window.fixedFrameSeconds = static_cast<float>(engine::kFixedStepUs) / 1e6f;
    static app::AutoplayBot bot;
    if (PageAsksAutoplay())
        // The tap first: a leaderboard run may rebuild the level the bot is about to play.
        game.window.beforeFrame = [tap = std::move(game.window.beforeFrame)](int frame) {
            if (tap) tap(frame);
            bot.BeforeFrame();
        };
    if (engine::WebClient::Run(game.window) != 0)
        ShowPageError("This browser gave the game no WebGL 2 context.");
}

// True when the origin's answer is a leaderboard that verifies this very game version.
bool SameGameVersion(const engine::HttpReply& reply) {
    if (reply.status != 200) return false;
    const nlohmann::json answer = nlohmann::json::parse(reply.body, nullptr, false);
    return answer.is_object() && answer.value("game", std::string()) == REEF_GAME_VERSION;
}

// Polled until the origin answers (or the wait is over); the game starts either way.
void AwaitLeaderboardAnswer(void*) {
    WebGame& game = Game();
    engine::HttpReply reply;
    const bool answered = game.versionAsk->TakeReply(reply);
    if (!answered && emscripten_get_now() - game.askedAt < kLeaderboardAskMs) {
        emscripten_async_call(AwaitLeaderboardAnswer, nullptr, 10);
        return;
    }
    game.versionAsk.reset();
    const bool leaderboard = answered && SameGameVersion(reply);
    if (answered && reply.status == 200 && !leaderboard)
        engine::Log::Warning(
            "Web: this page's leaderboard verifies another game version; playing without it");
    StartGame(leaderboard);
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

// The path of a complete replay of the run so far (with a leaderboard: of the level in play) in the
// page's file system, or "!" and the reason it could not be written.
EMSCRIPTEN_KEEPALIVE const char* reefrun_save_run() {
    static std::string text;
    std::string error;
    if (app::LeaderboardSession* leaderboard = Game().leaderboard.get()) {
        constexpr const char* kLevelPath = "/tmp/reefrun-level.replay";
        text = leaderboard->SaveLevelSoFar(kLevelPath, error) ? kLevelPath : "";
    } else {
        text = app::WebRecording::SaveRunSoFar(error);
    }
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
    WebGame& game = Game();
    game.givenSeed = GivenSeed();
    game.seed = game.givenSeed.value_or(static_cast<uint64_t>(std::time(nullptr)));
    engine::Random::InitState(game.seed);
    engine::Settings::Use(engine::BrowserSettingsStore::OpenLocalStorage(app::kApplicationName));
    game.window.onFocusLost = app::PauseLikeThePauseControl;
    // The game starts once the page's origin has said whether it keeps a leaderboard.
    game.versionAsk = std::make_unique<engine::HttpWorker>("");
    engine::HttpRequest ask;
    ask.path = "/api/version";
    game.versionAsk->Send(std::move(ask));
    game.askedAt = emscripten_get_now();
    AwaitLeaderboardAnswer(nullptr);
    return 0;
}
