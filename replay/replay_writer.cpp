/*
 * Turns the calls of a run into replay lines, built up in a fixed buffer. Frame only counts equal
 * deltas; Event, Checkpoint, End and Close write that pending run out first, so lines keep the
 * order in which things happened. The small text and number helpers append to the buffer, and
 * Flush hands it to the C stream. A failed block write or close sets a flag that stays set until
 * the next successful Open. The recording calls do nothing while no file is open.
 */
#include "replay/replay_writer.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/text/shortest_float.h"

namespace replay {

ReplayWriter::~ReplayWriter() {
    Close();
}

bool ReplayWriter::Open(const std::string& path, std::string& error) {
    // Finishes a recording that is still open, without an end line, before its stream pointer is
    // replaced.
    Close();
    _file = std::fopen(path.c_str(), "wb");
    if (!_file) {
        error = "cannot write the replay " + path + ": " + std::strerror(errno);
        return false;
    }
    _path = path;
    _failed = false;
    _pendingCount = 0;
    _used = 0;
    return true;
}

bool ReplayWriter::CopyTo(const std::string& path, const ReplayCheckpoint& final, std::string& error) {
    if (!_file) {
        error = "nothing is being recorded";
        return false;
    }
    // Flushes only finished lines. The pending frames are left out on purpose: the copy gets them
    // below, and the recording goes on counting them, so its run of equal frames is not split. The
    // fflush that follows matters because the file is read back through a second stream.
    Flush();
    if (std::fflush(_file) != 0 || _failed) {
        error = "the recording " + _path + " could not be written";
        return false;
    }
    std::FILE* in = std::fopen(_path.c_str(), "rb");
    if (!in) {
        error = "cannot read the recording " + _path + ": " + std::strerror(errno);
        return false;
    }
    ReplayWriter copy;
    if (!copy.Open(path, error)) {
        std::fclose(in);
        return false;
    }
    char block[4096];
    size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, in)) > 0) copy.Text({block, n});
    const bool readAll = std::ferror(in) == 0;
    std::fclose(in);
    // Hands over the unwritten run of frames; End then writes it ahead of the end line, as the
    // recording itself would.
    copy._pendingDelta = _pendingDelta;
    copy._pendingCount = _pendingCount;
    copy.End(final);
    // Asked only after End has closed the copy, so a write error that first shows at fclose counts
    // too.
    if (!readAll || !copy.ok()) {
        error = "the copy " + path + " of the recording could not be written completely";
        return false;
    }
    return true;
}

void ReplayWriter::Close() {
    if (!_file) return;
    FlushFrames();
    Flush();
    // The stream may still hold data, so a full disk can first show here.
    if (std::fclose(_file) != 0) _failed = true;
    _file = nullptr;
}

void ReplayWriter::Flush() {
    if (_used > 0 && std::fwrite(_buffer, 1, _used, _file) != _used) _failed = true;
    _used = 0;
}

// Every line is shorter than kLongestLine, so one check per piece keeps the buffer from overflowing.
void ReplayWriter::Text(std::string_view text) {
    // Flushing first keeps the pieces in order, also when a large text bypasses the buffer below.
    // With 4096-byte blocks from CopyTo, three fit (8192 + 4096 + 512 = 12800), and the fourth
    // (12288 + 4096 + 512 = 16896) forces a flush.
    if (_used + text.size() + kLongestLine > kBufferSize) Flush();
    if (text.size() >= kBufferSize) {
        if (std::fwrite(text.data(), 1, text.size(), _file) != text.size()) _failed = true;
        return;
    }
    std::memcpy(_buffer + _used, text.data(), text.size());
    _used += text.size();
}

void ReplayWriter::Int(int64_t value) {
    if (_used + kLongestLine > kBufferSize) Flush();
    _used = static_cast<size_t>(std::to_chars(_buffer + _used, _buffer + kBufferSize, value).ptr - _buffer);
}

// Shortest text that reads back as the same float.
void ReplayWriter::Float(float value) {
    if (_used + kLongestLine > kBufferSize) Flush();
    _used =
        static_cast<size_t>(engine::WriteShortest(_buffer + _used, _buffer + kBufferSize, value) - _buffer);
}

// Sixteen hexadecimal digits.
void ReplayWriter::Hex(uint64_t value) {
    if (_used + kLongestLine > kBufferSize) Flush();
    static constexpr char kDigits[] = "0123456789abcdef";
    // Starts at the highest four bits and keeps leading zeros, so 0xab becomes 00000000000000ab.
    for (int i = 15; i >= 0; --i) _buffer[_used++] = kDigits[(value >> (4 * i)) & 0xf];
}

void ReplayWriter::Header(const ReplayHeader& h) {
    if (!_file) return;
    Text(kMagic);
    Text(" ");
    Int(kFormatVersion);
    Text("\ngame ");
    // The cut to 100 bytes keeps this line within the length the buffer checks count on.
    Text(h.gameVersion.substr(0, 100));
    Text("\nseed ");
    if (_used + kLongestLine > kBufferSize) Flush();
    // Written as unsigned: Int takes a signed value, and a seed with its top bit set would come
    // out negative.
    _used = static_cast<size_t>(std::to_chars(_buffer + _used, _buffer + kBufferSize, h.seed).ptr - _buffer);
    Text("\nstart ");
    Int(h.startScene);
    Text("\nscreen ");
    Int(h.screenWidth);
    Text(" ");
    Int(h.screenHeight);
    Text(h.bot ? "\nbot 1\n" : "\nbot 0\n");
    if (h.rivals) {
        Text("rivals ");
        Int(*h.rivals);
        Text("\n");
    }
    for (const auto& [key, value] : h.settings) {
        // Keys with a space or a line break cannot be written in this format; the game has none.
        if (key.empty() || key.size() > 200 || key.find_first_of(" \n\r") != std::string::npos) continue;
        Text("setting ");
        Text(key);
        Text(" ");
        Int(value);
        Text("\n");
    }
    Text("run\n");
}

void ReplayWriter::Event(const ReplayEvent& e) {
    if (!_file) return;
    // Ends the run of earlier frames, so the event's line stands before the line of the frame it
    // arrived in. That frame then starts a new run, even with an unchanged delta.
    FlushFrames();
    using Kind = ReplayEvent::Kind;
    switch (e.kind) {
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
            Text(e.kind == Kind::PointerDown ? "p d " : e.kind == Kind::PointerMove ? "p m " : "p u ");
            Int(e.a);
            Text(" ");
            Float(e.position.x);
            Text(" ");
            Float(e.position.y);
            Text("\n");
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            Text(e.kind == Kind::KeyDown ? "k d " : "k u ");
            Int(e.a);
            Text("\n");
            break;
        case Kind::FocusLost:
            Text("focus lost\n");
            break;
        case Kind::FocusGained:
            Text("focus gained\n");
            break;
        case Kind::Screen:
            Text("screen ");
            Int(e.a);
            Text(" ");
            Int(e.b);
            Text("\n");
            break;
    }
}

void ReplayWriter::Frame(int64_t deltaUs) {
    if (!_file) return;
    // Only a changed delta ends the run here. Deltas 16667, 16667, 16667, 16700 leave "f 16667 3"
    // written and one frame of 16700 pending.
    if (_pendingCount > 0 && deltaUs != _pendingDelta) FlushFrames();
    _pendingDelta = deltaUs;
    ++_pendingCount;
}

void ReplayWriter::FlushFrames() {
    if (_pendingCount == 0) return;
    Text("f ");
    Int(_pendingDelta);
    // A single frame is written without a count.
    if (_pendingCount > 1) {
        Text(" ");
        Int(_pendingCount);
    }
    Text("\n");
    _pendingCount = 0;
}

// Writes the combined hash, then name=hash for each part in enum order, and ends the line for both
// Checkpoint and End.
void ReplayWriter::Hashes(const StateHash& hash) {
    Hex(hash.Combined());
    for (size_t i = 0; i < StateHash::kPartCount; ++i) {
        Text(" ");
        Text(StateHash::kPartNames[i]);
        Text("=");
        Hex(hash.part(static_cast<StateHash::Part>(i)));
    }
    Text("\n");
}

void ReplayWriter::Checkpoint(const ReplayCheckpoint& c) {
    if (!_file) return;
    FlushFrames();
    Text("c ");
    Int(c.frame);
    Text(" ");
    Int(c.second);
    Text(" ");
    Hashes(c.hash);
    // On disk at once: a recording killed later still plays back up to here.
    Flush();
    if (std::fflush(_file) != 0) _failed = true;
}

void ReplayWriter::End(const ReplayCheckpoint& final) {
    if (!_file) return;
    FlushFrames();
    Text("end ");
    Int(final.frame);
    Text(" ");
    Hashes(final.hash);
    Close();
}

}  // namespace replay
