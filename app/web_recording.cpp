/*
 * Keeps one replay recorder for the page and hangs it on the window's callbacks. Start opens the
 * recorder and installs the hooks, which then feed it focus changes, frame deltas and frame ends;
 * SaveRunSoFar has that same recorder write a copy. The frame-end hook also tells the page when to
 * offer or withdraw its save control.
 */
#include "app/web_recording.h"

#include <emscripten.h>

#include <memory>

#include "app/pause_on_focus_loss.h"
#include "client/window_client.h"
#include "platform/core/time.h"
#include "replay/replay_recorder.h"
#include "ui/ui_manager.h"

namespace app {
namespace {

// The running recording, and where a saved copy goes (both in the page's memory).
constexpr const char* kRecordingPath = "/tmp/reefrun-recording.replay";
// A path of its own, so that saving a copy does not overwrite the recording still being written.
constexpr const char* kSavedPath = "/tmp/reefrun-run.replay";

// The window's hooks hold a bare pointer to this recorder, so it must not be replaced or released
// while the window can still call them.
std::unique_ptr<replay::ReplayRecorder>& Recorder() {
    static std::unique_ptr<replay::ReplayRecorder> recorder;
    return recorder;
}

// Does nothing on a page that defines no reefrunSaveOffered; the double negation hands the page a
// boolean instead of 0 or 1.
EM_JS(void, TellPageSaveOffered, (int offered), {
    if (typeof reefrunSaveOffered == "function") reefrunSaveOffered(!!offered);
});

bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

}  // namespace

bool WebRecording::Start(uint64_t seed, int startScene, engine::WindowOptions& window, std::string& error) {
    Recorder() = replay::ReplayRecorder::Open(kRecordingPath, seed, startScene, false, std::nullopt, error);
    replay::ReplayRecorder* tap = Recorder().get();
    // Leaves before any hook is set, so the handlers the caller put in the window stay in force.
    if (!tap) return false;
    // As on the desktop: focus changes are noted before the game reacts to them.
    window.onFocusLost = [tap] {
        tap->FocusChanged(false);
        PauseLikeThePauseControl();
    };
    window.onFocusGained = [tap] { tap->FocusChanged(true); };
    window.frameDelta = [tap](int64_t measuredUs) { return tap->FrameDelta(measuredUs); };
    // `offered` lives inside the callback from frame to frame, so the page hears of changes only:
    // a pause of 300 frames makes one call with 1, and resuming makes one with 0.
    window.afterFrame = [tap, offered = false](int) mutable {
        tap->AfterFrame();
        const bool now = SaveOffered();
        if (now != offered) TellPageSaveOffered(now ? 1 : 0);
        offered = now;
    };
    return true;
}

std::string WebRecording::SaveRunSoFar(std::string& error) {
    replay::ReplayRecorder* recorder = Recorder().get();
    if (!recorder) {
        error = "this page is not recording";
        return {};
    }
    return recorder->SaveCopy(kSavedPath, error) ? kSavedPath : std::string();
}

bool WebRecording::SaveOffered() {
    const UIManager* menu = UIManager::instance.Get();
    if (!menu) return false;
    // A time scale of zero counts as a pause only while a level is in play.
    const bool paused = menu->play && engine::Time::timeScale() == 0.0f;
    return paused || Shown(menu->Win) || Shown(menu->Lose);
}

}  // namespace app
