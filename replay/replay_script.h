// A recorded run as read from a replay file: where and how it started, every input event with the
// frame it arrived in, every frame's delta, and the state hashes checked along the way. The file
// format and the bounds a file must keep to are described in replay/README.md; ReplayWriter writes
// it. Replays are shared between players, so the reader trusts nothing in them: it reads the file
// in blocks, checks every count against ReplayLimits before it stores anything, and keeps runs of
// equal frames as one entry instead of expanding them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/vec.h"
#include "replay/state_hash.h"

namespace replay {

inline constexpr int kFormatVersion = 1;
inline constexpr std::string_view kMagic = "reefrun-replay";
inline constexpr int kMostRivals = 15;  // the most computer racers a run can have

// What a replay file may hold. Together they bound what reading one takes (replay/README.md states
// the figure); tests lower them to reach them with small files.
struct ReplayLimits {
    int64_t mostFileBytes = int64_t{64} << 20;
    size_t mostLineBytes = 4096;
    int64_t mostFrames = 10'000'000;  // about 46 hours at 60 frames a second
    size_t mostRecords = 4'000'000;   // event lines and frame lines of the body together
    size_t mostEventsInAFrame = 10'000;
    size_t mostCheckpoints = 200'000;
    size_t mostSettings = 1000;
    // The scenes of the build: a start scene must be one of 0 to sceneCount - 1.
    int sceneCount = std::numeric_limits<int>::max();
};

struct ReplayHeader {
    int version = kFormatVersion;
    std::string gameVersion;
    uint64_t seed = 0;
    int startScene = 0;    // build index the run starts in: 0 the loader, n level n
    int screenWidth = 0;   // the drawing surface in pixels at the first frame; pointer positions are
    int screenHeight = 0;  // in the same pixels, origin bottom-left
    bool bot = false;      // the autoplay bot played (its pointer events are recorded like a finger's)
    // Computer racers in every level when the run was started with a count for all levels; absent,
    // each level raced the racers its own file asks for.
    std::optional<int> rivals;
    // The settings store's values when the run started, in key order.
    std::vector<std::pair<std::string, int>> settings;
};

struct ReplayEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, FocusLost, FocusGained, Screen };
    Kind kind = Kind::PointerDown;
    int a = 0;  // pointer id, key number, or screen width
    int b = 0;  // screen height
    engine::Vec2 position;
};

// `count` frames in a row of the same delta; the events arrived in the first of them.
struct ReplayFrame {
    int64_t deltaUs = 0;      // real time of each frame, before clamping and scaling
    uint32_t firstEvent = 0;  // the events that arrived in the first frame: events[first, first + count)
    uint32_t eventCount = 0;
    uint32_t count = 1;
};

struct ReplayCheckpoint {
    int frame = 0;   // taken after this frame (frames count from 1)
    int second = 0;  // the whole second of game time that the frame completed
    StateHash hash;
};

struct ReplayScript {
    ReplayHeader header;
    // Deques, not vectors: a long run grows them without ever holding an old copy beside a new one.
    std::deque<ReplayEvent> events;
    std::deque<ReplayFrame> frames;  // runs of frames, in order
    int64_t frameCount = 0;          // frames in all the runs
    std::deque<ReplayCheckpoint> checkpoints;
    ReplayCheckpoint end;  // the final state, after the last frame
    // The recording was cut short (the game was killed while it recorded): what follows its last
    // checkpoint is dropped, and `end` is that checkpoint. `cutReason` says where the file stops.
    bool cut = false;
    std::string cutReason;

    // Reads a replay file. A file that is not a replay, comes from a newer format, holds a line
    // that is malformed or names what the game cannot have, goes beyond a limit, or is cut short
    // before its first checkpoint is refused: false, with an error naming the file and the line.
    static bool Load(const std::string& path, ReplayScript& out, std::string& error,
                     const ReplayLimits& limits = {});
    static bool Parse(std::string_view text, const std::string& name, ReplayScript& out, std::string& error,
                      const ReplayLimits& limits = {});
};

}  // namespace replay
