/*
 * Passes live play to the replay writer in the order it happens: input, focus and screen events
 * first, then the frame they belong to, then a checkpoint once game time has entered a new second.
 * The header goes out ahead of the first event or frame. The engine's listener slot holds a plain
 * pointer to the recorder, so that slot has to be cleared before the object goes.
 */
#include "replay/replay_recorder.h"

#include "platform/core/time.h"
#include "platform/settings/settings.h"
#include "platform/ui/screen.h"

namespace replay {

#ifndef REEF_GAME_VERSION
#define REEF_GAME_VERSION "unknown"
#endif

std::unique_ptr<ReplayRecorder> ReplayRecorder::Open(const std::string& path, uint64_t seed, int startScene,
                                                     bool bot, std::optional<int> rivals,
                                                     std::string& error) {
    std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder());
    // A failed open returns before the listener is installed, so destroying this recorder leaves
    // the current listener alone.
    if (!recorder->_writer.Open(path, error)) return nullptr;
    ReplayHeader& h = recorder->_header;
    h.gameVersion = REEF_GAME_VERSION;
    h.seed = seed;
    h.startScene = startScene;
    h.bot = bot;
    h.rivals = rivals;
    engine::Settings::Store().ForEachValue(
        [&h](std::string_view key, int value) { h.settings.emplace_back(std::string(key), value); });
    engine::InputListener::Set(recorder.get());
    return recorder;
}

ReplayRecorder::~ReplayRecorder() {
    // Clears only its own registration; a listener installed later stays in place.
    if (engine::InputListener::Current() == this) engine::InputListener::Set(nullptr);
}

// The screen size is known only once the window is open, so the header waits for the first frame;
// events that come before it (none, in practice) follow the header.
void ReplayRecorder::WriteHeaderOnce() {
    if (_headerWritten) return;
    _headerWritten = true;
    // FrameDelta compares with this size, so the first frame adds no screen event unless the
    // window has changed since.
    _screenWidth = _header.screenWidth = engine::Screen::width();
    _screenHeight = _header.screenHeight = engine::Screen::height();
    _writer.Header(_header);
}

void ReplayRecorder::OnPointer(engine::PointerEventKind kind, int pointerId, engine::Vec2 screenPosition) {
    WriteHeaderOnce();
    ReplayEvent e;
    e.kind = kind == engine::PointerEventKind::Down   ? ReplayEvent::Kind::PointerDown
             : kind == engine::PointerEventKind::Move ? ReplayEvent::Kind::PointerMove
                                                      : ReplayEvent::Kind::PointerUp;
    e.a = pointerId;
    e.position = screenPosition;
    _writer.Event(e);
}

void ReplayRecorder::OnKey(engine::Key key, bool down) {
    WriteHeaderOnce();
    ReplayEvent e;
    e.kind = down ? ReplayEvent::Kind::KeyDown : ReplayEvent::Kind::KeyUp;
    e.a = static_cast<int>(key);
    _writer.Event(e);
}

void ReplayRecorder::FocusChanged(bool gained) {
    WriteHeaderOnce();
    ReplayEvent e;
    e.kind = gained ? ReplayEvent::Kind::FocusGained : ReplayEvent::Kind::FocusLost;
    _writer.Event(e);
}

int64_t ReplayRecorder::FrameDelta(int64_t measuredUs) {
    WriteHeaderOnce();
    // A new size goes in ahead of the frame line, which makes it an event of this frame.
    if (engine::Screen::width() != _screenWidth || engine::Screen::height() != _screenHeight) {
        _screenWidth = engine::Screen::width();
        _screenHeight = engine::Screen::height();
        ReplayEvent e;
        e.kind = ReplayEvent::Kind::Screen;
        e.a = _screenWidth;
        e.b = _screenHeight;
        _writer.Event(e);
    }
    _writer.Frame(measuredUs);
    ++_frames;
    return measuredUs;
}

void ReplayRecorder::AfterFrame() {
    // Whole seconds, rounded down: a frame that takes the time from 1.9 s to 4.1 s gives one
    // checkpoint, for second 4, and none for 2 and 3.
    const int second = static_cast<int>(engine::Time::timeUs() / 1000000);
    if (second <= _lastSecond) return;
    _lastSecond = second;
    _writer.Checkpoint({_frames, second, StateHash::Take()});
}

bool ReplayRecorder::SaveCopy(const std::string& path, std::string& error) {
    WriteHeaderOnce();
    // Leaves _lastSecond and _frames alone, so the running recording keeps its own checkpoint
    // rhythm.
    const ReplayCheckpoint now{_frames, static_cast<int>(engine::Time::timeUs() / 1000000),
                               StateHash::Take()};
    return _writer.CopyTo(path, now, error);
}

ReplayCheckpoint ReplayRecorder::Finish() {
    WriteHeaderOnce();
    ReplayCheckpoint final{_frames, static_cast<int>(engine::Time::timeUs() / 1000000), StateHash::Take()};
    _writer.End(final);
    // From here input no longer reaches the writer; the parser refuses text after the end line.
    if (engine::InputListener::Current() == this) engine::InputListener::Set(nullptr);
    return final;
}

}  // namespace replay
