/*
 * Plays a recorded run back through the engine and checks that the game reaches the recorded
 * state. Prepare sets the seed, settings and screen size before the first frame; then BeforeFrame
 * injects events, FrameDelta supplies the recorded time step and AfterFrame moves on. They share a
 * cursor into run-length coded frames: _run is the entry, _inRun the frames already played of it.
 * AfterFrame compares hashes at checkpoints and Finish at the end, and a difference sets _diverged
 * and fills the report.
 */
#include "replay/replay_player.h"

#include <cinttypes>
#include <cstdio>

#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/settings/settings.h"
#include "platform/ui/input.h"
#include "platform/ui/key.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/screen.h"

namespace replay {

namespace {

// Padded to 16 digits so that hashes line up in the report: 255 ends in "ff" after fourteen zeros.
std::string Hex(uint64_t value) {
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%016" PRIx64, value);
    return buffer;
}

}  // namespace

ReplayPlayer::ReplayPlayer(ReplayScript script, std::string name)
    : _script(std::move(script)), _name(std::move(name)) {
    // Copies, because a Screen event changes the size in the middle of a run.
    _screenWidth = _script.header.screenWidth;
    _screenHeight = _script.header.screenHeight;
}

void ReplayPlayer::Prepare(bool keepSettingsStore) {
    engine::Random::InitState(_script.header.seed);
    // With the store kept, the recorded settings are not applied: the run uses the values already
    // there.
    if (!keepSettingsStore) {
        engine::Settings::Open(":memory:");
        engine::Settings::DeleteAll();
        for (const auto& [key, value] : _script.header.settings) engine::Settings::SetInt(key, value);
    }
    KeepScreen();
}

// The run depends on the screen size (where the pointer lands, how far a drag goes), so playback
// holds the recorded size whatever the window's own is.
void ReplayPlayer::KeepScreen() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (w == _screenWidth && h == _screenHeight) {
        _screenHeld = true;
        _heldWidth = w;
        _heldHeight = h;
        return;
    }
    // The first call may find any size and replaces it silently. Later a warning is due only if
    // the size is no longer the one last held: after a Screen event from 800x600 to 1024x768 the
    // screen still reads 800x600, so nothing is logged.
    if (_screenHeld && !_screenWarned && (w != _heldWidth || h != _heldHeight)) {
        // The window set a size of its own: the run stays exact, but the menus are drawn for the
        // recorded size.
        _screenWarned = true;
        engine::Log::Warning("Replay: the window is " + std::to_string(w) + "x" + std::to_string(h) +
                             ", the run was recorded at " + std::to_string(_screenWidth) + "x" +
                             std::to_string(_screenHeight) +
                             "; it plays at the recorded size (without --window the window has that size)");
    }
    engine::Screen::SetSize(_screenWidth, _screenHeight);
    _screenHeld = true;
    _heldWidth = _screenWidth;
    _heldHeight = _screenHeight;
}

void ReplayPlayer::BeforeFrame() {
    if (Finished()) return;
    const ReplayFrame& frame = _script.frames[_run];
    using Kind = ReplayEvent::Kind;
    // One entry stands for `count` frames with the same delta; injecting on each of them would
    // repeat the input.
    const uint32_t events = _inRun == 0 ? frame.eventCount : 0;  // they arrived in the run's first frame
    for (uint32_t i = frame.firstEvent; i < frame.firstEvent + events; ++i) {
        const ReplayEvent& e = _script.events[i];
        switch (e.kind) {
            case Kind::PointerDown:
                engine::PointerInput::Down(e.a, e.position);
                break;
            case Kind::PointerMove:
                engine::PointerInput::Move(e.a, e.position);
                break;
            case Kind::PointerUp:
                engine::PointerInput::Up(e.a, e.position);
                break;
            case Kind::KeyDown:
                // What e.a means depends on the kind: a pointer's number, a key or the screen's
                // width.
                engine::Input::InjectKeyDown(static_cast<engine::Key>(e.a));
                break;
            case Kind::KeyUp:
                engine::Input::InjectKeyUp(static_cast<engine::Key>(e.a));
                break;
            case Kind::FocusLost:
                // As the window does: nothing stays held, then the game pauses.
                engine::Input::Reset();
                if (onFocusLost) onFocusLost();
                break;
            case Kind::FocusGained:
                break;
            case Kind::Screen:
                _screenWidth = e.a;
                _screenHeight = e.b;
                break;
        }
    }
    // After the events, so that a new recorded size holds from this very frame.
    KeepScreen();
}

int64_t ReplayPlayer::FrameDelta(int64_t measuredUs) {
    // Past the last entry there is no recorded delta, so the measured one passes through.
    return _run < _script.frames.size() ? _script.frames[_run].deltaUs : measuredUs;
}

void ReplayPlayer::AfterFrame() {
    if (Finished()) return;
    // With count 3, the third call brings _inRun to 3, moves to the next entry and starts again at
    // 0.
    if (++_inRun == _script.frames[_run].count) {
        ++_run;
        _inRun = 0;
    }
    const int frame = static_cast<int>(++_played);
    // Checkpoints are taken in frame order. Those for a frame already past are skipped without a
    // comparison, and the state is hashed only when one falls due.
    while (_checkpoint < _script.checkpoints.size() && _script.checkpoints[_checkpoint].frame <= frame) {
        const ReplayCheckpoint& recorded = _script.checkpoints[_checkpoint++];
        if (recorded.frame == frame) Compare(recorded, StateHash::Take(), false);
        if (_diverged) return;
    }
}

void ReplayPlayer::Finish() {
    // Keeps the report of the first difference.
    if (_diverged) return;
    // Entries left over mean an early stop, and the end hash would not describe this state.
    if (_run < _script.frames.size()) {
        _report = "Replay " + _name + " stopped after " + std::to_string(_played) + " of " +
                  std::to_string(_script.frameCount) + " frames; the final hash was not checked";
        return;
    }
    _final = StateHash::Take();
    Compare(_script.end, _final, true);
    _matched = !_diverged;
}

void ReplayPlayer::Compare(const ReplayCheckpoint& recorded, const StateHash& now, bool final) {
    std::string differ, table;
    for (size_t i = 0; i < StateHash::kPartCount; ++i) {
        const auto part = static_cast<StateHash::Part>(i);
        // Parts are compared one by one so that the report can name those that differ.
        if (recorded.hash.part(part) == now.part(part)) continue;
        const std::string name(StateHash::kPartNames[i]);
        differ += (differ.empty() ? "" : ", ") + name;
        // Pads the name to ten columns: five letters get five spaces, and nine or more still get
        // one.
        table += "\n  " + name + std::string(10 - std::min<size_t>(9, name.size()), ' ') + "recorded " +
                 Hex(recorded.hash.part(part)) + "  replayed " + Hex(now.part(part));
    }
    // A match in the middle of the run leaves the report alone; only the final one writes it.
    if (differ.empty()) {
        if (final && _script.cut)
            _report = "Replay " + _name + " was " + _script.cutReason + ": its first " +
                      std::to_string(_script.frameCount) +
                      " frames played up to its last checkpoint (second " + std::to_string(recorded.second) +
                      "), every checkpoint matched; hash there " + Hex(now.Combined());
        else if (final)
            _report = "Replay " + _name + ": " + std::to_string(_script.frameCount) +
                      " frames played, every checkpoint matched; final hash " + Hex(now.Combined());
        return;
    }
    _diverged = true;
    const std::string where =
        final ? "at the end (frame " + std::to_string(recorded.frame) + ")"
              : "at frame " + std::to_string(recorded.frame) + ", second " + std::to_string(recorded.second);
    _report = "Replay " + _name + " diverged " + where + ": " + differ + " differ" + table +
              "\nIf this change of behaviour is intended, record the runs again: tools/record-corpus.sh";
}

}  // namespace replay
