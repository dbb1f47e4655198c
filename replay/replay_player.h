// Plays a recorded run back: sets the engine up as the recording started (seed, settings, screen),
// then before every frame injects that frame's recorded events and runs it with the recorded
// delta, and after it compares the state hash with each recorded checkpoint. It stops at the first
// mismatch, naming the frame, the second and the parts that differ, and at the end compares and
// reports the final hash.
#pragma once

#include <functional>
#include <string>

#include "replay/frame_tap.h"
#include "replay/replay_script.h"

namespace replay {

class ReplayPlayer : public FrameTap {
  public:
    ReplayPlayer(ReplayScript script, std::string name);

    const ReplayHeader& header() const { return _script.header; }

    // Seeds the random generator, sets the screen size and, unless `keepSettingsStore`, opens an
    // in-memory settings store holding the recorded values (the player's own progress is never
    // touched). Call before the first scene is built.
    void Prepare(bool keepSettingsStore);
    // What a recorded loss of focus does besides releasing keys (the game's pause).
    std::function<void()> onFocusLost;

    void BeforeFrame() override;
    int64_t FrameDelta(int64_t measuredUs) override;
    void AfterFrame() override;
    bool Finished() const override { return _diverged || _run >= _script.frames.size(); }

    // After the last frame: compares the final state with the recorded one (a run stopped early,
    // by a closed window, is reported as such). Then Matched tells whether every checkpoint and
    // the final hash matched, and Report what to tell the user.
    void Finish();
    bool Matched() const { return _matched; }
    // The recording was cut short: it matched up to its last checkpoint, where it ends.
    bool Cut() const { return _script.cut; }
    // The run ended before the recording did (the window was closed, or --frames cut it short);
    // every checkpoint up to there matched.
    bool StoppedEarly() const { return !_diverged && _run < _script.frames.size(); }
    const std::string& Report() const { return _report; }
    const StateHash& finalHash() const { return _final; }

  private:
    void Compare(const ReplayCheckpoint& recorded, const StateHash& now, bool final);
    void KeepScreen();

    ReplayScript _script;
    std::string _name;
    size_t _run = 0;         // index of the run of frames that the next frame belongs to
    uint32_t _inRun = 0;     // frames of that run already played
    int64_t _played = 0;     // frames played
    size_t _checkpoint = 0;  // index of the next checkpoint to check
    int _screenWidth = 0, _screenHeight = 0;
    bool _screenHeld = false;  // the size below was set by the player
    int _heldWidth = 0, _heldHeight = 0;
    bool _screenWarned = false;
    bool _diverged = false;
    bool _matched = false;
    StateHash _final;
    std::string _report;
};

}  // namespace replay
