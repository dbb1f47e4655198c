// Records a run from its first frame: the header (seed, start scene, screen, bot, the settings
// store's values), every pointer and key event as it enters the engine, focus changes, screen
// size changes, each frame's real delta, and a state hash after every whole second of game time.
// Finish writes the final hash. Installs itself as the engine's input listener while it lives.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/input_listener.h"
#include "replay/frame_tap.h"
#include "replay/replay_writer.h"

namespace replay {

class ReplayRecorder : public FrameTap, public engine::InputListener {
  public:
    // Opens the file and snapshots the header from the engine as it stands (call after the seed
    // and the settings store are set, before the first scene is built). Null with an error when
    // the file cannot be written.
    static std::unique_ptr<ReplayRecorder> Open(const std::string& path, uint64_t seed, int startScene,
                                                bool bot, std::optional<int> rivals, std::string& error);
    ~ReplayRecorder() override;

    int64_t FrameDelta(int64_t measuredUs) override;
    void AfterFrame() override;
    void FocusChanged(bool gained) override;
    void OnPointer(engine::PointerEventKind kind, int pointerId, engine::Vec2 screenPosition) override;
    void OnKey(engine::Key key, bool down) override;

    // Writes the final state and closes the file; returns it. Called once, after the last frame.
    ReplayCheckpoint Finish();
    // Saves the run so far as a complete replay (ending with the state now) and records on.
    bool SaveCopy(const std::string& path, std::string& error);
    bool ok() const { return _writer.ok(); }

  private:
    ReplayRecorder() = default;
    void WriteHeaderOnce();

    ReplayWriter _writer;
    ReplayHeader _header;
    bool _headerWritten = false;
    int _frames = 0;
    int _lastSecond = 0;
    int _screenWidth = 0, _screenHeight = 0;
};

}  // namespace replay
