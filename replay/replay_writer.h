// Writes a replay file line by line as the run goes (format in replay/README.md). Lines are built
// in a buffer of the writer's own and written out in blocks, so a frame costs a few number
// conversions and allocates nothing; frames of the same delta with no events between them are
// written as one line with a count. Each checkpoint goes to disk as it is written (a recording
// killed later still plays up to there), and the rest at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "replay/replay_script.h"

namespace replay {

class ReplayWriter {
  public:
    ReplayWriter() = default;
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    // Creates (or replaces) the file; false with a reason when it cannot.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return _file != nullptr; }

    void Header(const ReplayHeader& header);
    void Event(const ReplayEvent& event);
    void Frame(int64_t deltaUs);
    void Checkpoint(const ReplayCheckpoint& checkpoint);
    // Writes the end line and closes the file.
    void End(const ReplayCheckpoint& final);
    // False when a write failed (disk full, ...).
    bool ok() const { return !_failed; }
    // Writes a complete replay to another file: what was written so far, then the frames still
    // pending and `final` as the end line. The recording goes on unchanged (the browser saves the
    // run so far this way). False with a reason when a file cannot be read or written.
    bool CopyTo(const std::string& path, const ReplayCheckpoint& final, std::string& error);

  private:
    void FlushFrames();
    void Hashes(const StateHash& hash);
    void Text(std::string_view text);
    void Int(int64_t value);
    void Float(float value);
    void Hex(uint64_t value);
    void Flush();
    void Close();

    std::FILE* _file = nullptr;
    std::string _path;
    int64_t _pendingDelta = 0;
    int _pendingCount = 0;
    bool _failed = false;
    static constexpr size_t kBufferSize = 16384;
    static constexpr size_t kLongestLine = 512;  // a checkpoint line, with room to spare
    char _buffer[kBufferSize];
    size_t _used = 0;
};

}  // namespace replay
