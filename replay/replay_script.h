// A recorded run as read from a replay file: where and how it started, every input event with the
// frame it arrived in, every frame's delta, and the state hashes checked along the way. The file
// format is described in replay/README.md; ReplayWriter writes it.
#pragma once

#include <cstdint>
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

struct ReplayFrame {
    int64_t deltaUs = 0;      // real time of the frame, before clamping and scaling
    uint32_t firstEvent = 0;  // the events that arrived in this frame: events[first, first + count)
    uint32_t eventCount = 0;
};

struct ReplayCheckpoint {
    int frame = 0;   // taken after this frame (frames count from 1)
    int second = 0;  // the whole second of game time that the frame completed
    StateHash hash;
};

struct ReplayScript {
    ReplayHeader header;
    std::vector<ReplayEvent> events;
    std::vector<ReplayFrame> frames;
    std::vector<ReplayCheckpoint> checkpoints;
    ReplayCheckpoint end;  // the final state, after the last frame

    // Reads a replay file. A file that is not a replay, comes from a newer format, is cut short or
    // has a malformed line is refused: false, with an error naming the file and the line.
    static bool Load(const std::string& path, ReplayScript& out, std::string& error);
    static bool Parse(std::string_view text, const std::string& name, ReplayScript& out, std::string& error);
};

}  // namespace replay
