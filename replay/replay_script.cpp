/*
 * Turns the text of a replay into a ReplayScript, or refuses it with the line number and the
 * reason. Load feeds the file in blocks and Parse feeds a whole text, both into one Parser, which
 * cuts the bytes into lines and takes them through three stages: the magic line, the header up to
 * "run", and the body. The first problem stops the parsing, and Finish reports it. Event lines
 * come before the frame line they belong to, and a frame entry names its events as a range of one
 * shared list. A file without an end line is still accepted if it has a checkpoint to be trimmed
 * back to.
 */
#include "replay/replay_script.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <sys/stat.h>

#include "platform/ui/key.h"

namespace replay {

namespace {

// Splits a line at single spaces.
std::vector<std::string_view> Tokens(std::string_view line) {
    // The tokens are views into `line`, so they are valid only as long as its bytes are.
    std::vector<std::string_view> out;
    size_t start = 0;
    // With <= an empty line still gives one empty token, so callers may read t[0] without a check.
    // Doubled or trailing spaces give empty tokens too: "a  b" becomes "a", "", "b", which then
    // fails the callers' token counts or number checks.
    while (start <= line.size()) {
        size_t space = line.find(' ', start);
        if (space == std::string_view::npos) space = line.size();
        out.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    return out;
}

// A float in the form from_chars reads. The web build's standard library (LLVM 14) reads no floats
// with from_chars; there strtof does (correctly rounded, and always in the C locale in the page),
// held to the same form: no sign but '-', no space, no hexadecimal.
bool Float(std::string_view text, float& out) {
#ifdef __EMSCRIPTEN__
    // strtof needs a terminating zero, which a view does not have, hence the copy. A text of up to
    // 63 characters fits with its zero.
    char buffer[64];
    // Testing the first character keeps out what strtof would accept and from_chars would not,
    // such as a leading space or '+'. "-inf" gets through here and is stopped by the isfinite test
    // in Number.
    if (text.empty() || text.size() >= sizeof buffer || text.find_first_of("xX") != std::string_view::npos ||
        !(text[0] == '-' || text[0] == '.' || (text[0] >= '0' && text[0] <= '9')))
        return false;
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    char* end = nullptr;
    errno = 0;
    out = std::strtof(buffer, &end);
    // The whole text must be used up ("1.5x" stops at the x), and a value out of a float's range
    // is refused, as from_chars does.
    return end == buffer + text.size() && errno != ERANGE;
#else
    const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
#endif
}

// Reads a number that must fill the whole text. Overflow, a leading space, a '+' or a "0x" prefix
// all make it fail. A failed call may still have written `out`: "12x" stores 12 and returns false,
// so the value counts only when the result is true.
template <typename T>
bool Number(std::string_view text, T& out, int base = 10) {
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also reads "inf" and "nan"; the finite test keeps them out of pointer
        // positions.
        return Float(text, out) && std::isfinite(out);
    } else {
        const char* end = text.data() + text.size();
        const std::from_chars_result r = std::from_chars(text.data(), end, out, base);
        return !text.empty() && r.ec == std::errc() && r.ptr == end;
    }
}

// A piece of the file for a message: short, and with nothing a terminal would act on.
std::string Shown(std::string_view text) {
    std::string out(text.substr(0, 40));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    return "\"" + out + "\"";
}

// Reads a replay line by line as its bytes arrive, in blocks of any size. Every count is checked
// against the limits before anything is stored for it.
class Parser {
  public:
    // Keeps references to all three arguments, so they must outlive the parser. The script is
    // emptied first, so one used before carries nothing over from an earlier load.
    Parser(const std::string& name, ReplayScript& out, const ReplayLimits& limits)
        : _name(name), _out(out), _limits(limits) {
        // (Cleared member by member: GCC 12 warns of a moved-from temporary's string otherwise.)
        _out.header = ReplayHeader{};
        _out.events.clear();
        _out.frames.clear();
        _out.frameCount = 0;
        _out.checkpoints.clear();
        _out.end = ReplayCheckpoint{};
        _out.cut = false;
        _out.cutReason.clear();
    }

    // False once the file is refused; Finish then gives the error.
    bool Feed(std::string_view block) {
        if (_refused) return false;
        // The size is counted before the block is parsed, so the block that passes the limit is
        // refused whole, even if its first lines would have fitted.
        _bytes += static_cast<int64_t>(block.size());
        if (_bytes > _limits.mostFileBytes) {
            // Line has not counted the line being read yet; this makes the message name it. The
            // other refusals in Feed do the same.
            ++_lineNo;
            return Refuse("the file is larger than a replay may be (" +
                          std::to_string(_limits.mostFileBytes) + " bytes)");
        }
        while (!block.empty() && !_refused) {
            // Reached only with bytes left over, so the newline of the end line may be the last
            // byte of the file, but even an empty line after it is refused.
            if (_ended) {
                ++_lineNo;
                return Refuse("text after the end line");
            }
            const size_t newline = block.find('\n');
            const std::string_view piece = block.substr(0, newline);
            // Tested before anything is appended, so _pending never grows past the limit, however
            // many blocks a line is spread over.
            if (_pending.size() + piece.size() > _limits.mostLineBytes) {
                ++_lineNo;
                return Refuse("the line is longer than a replay's lines may be (" +
                              std::to_string(_limits.mostLineBytes) + " bytes)");
            }
            // The block ends inside a line, so its start is kept for the next call. Fed "f 16" and
            // then "667\nc", the parser stores "f 16", later runs "f 16667" and keeps "c".
            if (newline == std::string_view::npos) {
                _pending.append(piece);
                return true;
            }
            // A line that lies whole within the block is parsed where it is, without a copy.
            if (_pending.empty()) {
                Line(piece);
            } else {
                _pending.append(piece);
                Line(_pending);
                _pending.clear();
            }
            block.remove_prefix(newline + 1);
        }
        // The last line of the block may have been refused, which ends the loop without a return.
        return !_refused;
    }

    // A trimmed recording counts as success, with `cut` set in the script. On failure the script
    // keeps whatever was stored before the problem, so the result has to be checked before it is
    // used.
    bool Finish(std::string& error) {
        if (!_refused && !_ended) AtEndOfFile();
        if (_refused) {
            error = "replay " + _name + ", line " + std::to_string(_lineNo) + ": " + _problem;
            return false;
        }
        return true;
    }

  private:
    enum class Part { Magic, Header, Body };

    // Returns false so that functions with a bool result can refuse and return in one statement.
    bool Refuse(std::string problem) {
        _problem = std::move(problem);
        _refused = true;
        return false;
    }

    void Line(std::string_view line) {
        ++_lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // written on Windows
        if (_part == Part::Magic)
            Magic(line);
        else if (_part == Part::Header)
            HeaderLine(line);
        else
            BodyLine(line);
    }

    // No newline after the last bytes, or no end line at all: the recording was cut short. What
    // was written up to its last checkpoint still plays; before any checkpoint nothing can be
    // checked.
    void AtEndOfFile() {
        // The torn line is counted for the message but not parsed, even if it looks whole: "f 1"
        // may be the start of "f 16667".
        const bool torn = !_pending.empty();
        if (torn) ++_lineNo;
        if (_part == Part::Magic) {
            _lineNo = std::max(_lineNo, 1);
            Refuse(torn ? "not a replay file (it has no complete line)" : "not a replay file (it is empty)");
            return;
        }
        const std::string how = torn ? "its last line is incomplete" : "no end line";
        if (_part == Part::Header) {
            Refuse("the file is cut short in its header (" + how + ")");
            return;
        }
        if (_out.checkpoints.empty()) {
            Refuse("the file is cut short (" + how +
                   ") before its first checkpoint: the recording was not finished and nothing in it can be "
                   "checked");
            return;
        }
        _out.cut = true;
        _out.cutReason = "cut short at line " + std::to_string(_lineNo) + " (" + how + ")";
        KeepUpTo(_out.checkpoints.back());
    }

    // Drops the frames and events after `last` and makes it the end.
    void KeepUpTo(const ReplayCheckpoint& last) {
        // Counts frames, not entries, since one entry can stand for many. With the last checkpoint
        // at frame 5 and runs of 3 and 4 frames, the first run stays whole and the second is cut
        // to 2, as 3 + 4 passes 5. A checkpoint never names a frame beyond those read before it,
        // so the loop always reaches its frame.
        int64_t frames = 0;
        size_t keep = 0;
        while (keep < _out.frames.size() && frames < last.frame) {
            ReplayFrame& run = _out.frames[keep++];
            if (frames + run.count > last.frame) run.count = static_cast<uint32_t>(last.frame - frames);
            frames += run.count;
        }
        _out.frames.resize(keep);
        // Ranges follow one another in frame order, so the end of the last kept range is the
        // number of events to keep. A checkpoint at frame 0 keeps no frames and therefore no
        // events.
        _out.events.resize(keep == 0 ? 0 : _out.frames.back().firstEvent + _out.frames.back().eventCount);
        _out.frameCount = frames;
        _out.end = last;
    }

    void Magic(std::string_view line) {
        auto t = Tokens(line);
        if (t.size() != 2 || t[0] != kMagic) {
            Refuse("not a replay file (it does not start with \"reefrun-replay\")");
            return;
        }
        int version = 0;
        if (!Number(t[1], version) || version < 1) {
            Refuse("not a replay file (bad format version)");
            return;
        }
        // Versions from 1 up to the known one go on; a higher one gets its own message, as its
        // lines may mean something this reader does not know.
        if (version > kFormatVersion) {
            Refuse("made by a newer version of the format (" + std::to_string(version) +
                   "; this game reads up to " + std::to_string(kFormatVersion) + ")");
            return;
        }
        _out.header.version = version;
        _part = Part::Header;
    }

    // Lines may come in any order before "run". A repeated key replaces the earlier value, except
    // for settings, which are added to the list. A value that fails the test in its branch's
    // condition falls through to the general message at the end.
    void HeaderLine(std::string_view line) {
        const auto t = Tokens(line);
        const std::string_view key = t[0];
        ReplayHeader& h = _out.header;
        if (key == "run" && t.size() == 1) {
            // These four are required; game, rivals and settings may be absent.
            if (!_seed || !_start || !_screen || !_bot) {
                Refuse("the header lacks seed, start, screen or bot");
                return;
            }
            _part = Part::Body;
        } else if (key == "game" && t.size() >= 2) {
            // Takes the rest of the line after "game " rather than one token, so a version with
            // spaces survives: "game 1.2 beta" gives "1.2 beta".
            h.gameVersion = std::string(line.substr(5));
        } else if (key == "seed" && t.size() == 2 && Number(t[1], h.seed)) {
            _seed = true;
        } else if (key == "start" && t.size() == 2 && Number(t[1], h.startScene) && h.startScene >= 0) {
            if (h.startScene >= _limits.sceneCount) {
                Refuse("start names scene " + std::to_string(h.startScene) +
                       ", which this game does not have (0 to " + std::to_string(_limits.sceneCount - 1) +
                       ")");
                return;
            }
            _start = true;
        } else if (key == "screen" && t.size() == 3 &&
                   ScreenSize(t[1], t[2], h.screenWidth, h.screenHeight)) {
            _screen = true;
        } else if (key == "bot" && t.size() == 2 && (t[1] == "0" || t[1] == "1")) {
            h.bot = t[1] == "1";
            _bot = true;
        } else if (key == "rivals" && t.size() == 2) {
            // Read into a local first, so h.rivals is set only from a checked value and stays
            // empty when the header has no such line.
            int rivals = -1;
            if (!Number(t[1], rivals) || rivals < 0 || rivals > kMostRivals) {
                Refuse("malformed rivals line (expected a whole number from 0 to " +
                       std::to_string(kMostRivals) + ")");
                return;
            }
            h.rivals = rivals;
        } else if (key == "setting" && t.size() == 3 && !t[1].empty()) {
            int value = 0;
            if (!Number(t[2], value)) {
                Refuse("malformed setting line");
                return;
            }
            // Tested before the setting is stored, so the list never holds more than the limit.
            if (h.settings.size() >= _limits.mostSettings || t[1].size() > kLongestSettingKey) {
                Refuse("more settings, or a longer key, than a replay may have (" +
                       std::to_string(_limits.mostSettings) + " settings, keys of up to " +
                       std::to_string(kLongestSettingKey) + " bytes)");
                return;
            }
            h.settings.emplace_back(std::string(t[1]), value);
        } else {
            Refuse("malformed header line " + Shown(line));
        }
    }

    // The largest drawing surface a window can have, and then some.
    static bool ScreenSize(std::string_view w, std::string_view h, int& width, int& height) {
        constexpr int kLargest = 32768;
        return Number(w, width) && Number(h, height) && width > 0 && height > 0 && width <= kLargest &&
               height <= kLargest;
    }

    // Counts one for an event or a frame line, whatever number of frames the line stands for.
    // Checkpoints have a limit of their own and are not counted here.
    bool Record() {
        if (++_records <= _limits.mostRecords) return true;
        return Refuse("more events and frame lines than a replay may have (" +
                      std::to_string(_limits.mostRecords) + ")");
    }

    void BodyLine(std::string_view line) {
        const auto t = Tokens(line);
        const std::string_view kind = t[0];
        // Filled by the branches for pointer, key, focus and screen lines, which go on to the
        // shared checks and the push at the end. The frame, checkpoint and end branches return
        // before that.
        ReplayEvent e;
        if (kind == "p" && t.size() == 5) {
            if (t[1] == "d")
                e.kind = ReplayEvent::Kind::PointerDown;
            else if (t[1] == "m")
                e.kind = ReplayEvent::Kind::PointerMove;
            else if (t[1] == "u")
                e.kind = ReplayEvent::Kind::PointerUp;
            else {
                Refuse("unknown pointer event " + Shown(t[1]));
                return;
            }
            if (!Number(t[2], e.a) || !Number(t[3], e.position.x) || !Number(t[4], e.position.y)) {
                Refuse("malformed pointer event");
                return;
            }
        } else if (kind == "k" && t.size() == 3 && (t[1] == "d" || t[1] == "u")) {
            e.kind = t[1] == "d" ? ReplayEvent::Kind::KeyDown : ReplayEvent::Kind::KeyUp;
            if (!Number(t[2], e.a)) {
                Refuse("malformed key event");
                return;
            }
            // None and Count only mark the ends of the range, so both are refused along with
            // everything outside them.
            if (e.a <= static_cast<int>(engine::Key::None) || e.a >= static_cast<int>(engine::Key::Count)) {
                Refuse("key " + std::string(t[2]) + " is none of the game's keys (1 to " +
                       std::to_string(static_cast<int>(engine::Key::Count) - 1) + ")");
                return;
            }
        } else if (kind == "focus" && t.size() == 2 && (t[1] == "lost" || t[1] == "gained")) {
            e.kind = t[1] == "lost" ? ReplayEvent::Kind::FocusLost : ReplayEvent::Kind::FocusGained;
        } else if (kind == "screen" && t.size() == 3) {
            e.kind = ReplayEvent::Kind::Screen;
            if (!ScreenSize(t[1], t[2], e.a, e.b)) {
                Refuse("malformed screen size");
                return;
            }
        } else if (kind == "f" && (t.size() == 2 || t.size() == 3)) {
            Frames(t);
            return;
        } else if (kind == "c" && t.size() == 4 + StateHash::kPartCount) {
            ReplayCheckpoint c;
            if (!Checkpoint(t, 4, c, true)) return;
            // Frames must rise strictly: a second checkpoint for the same frame is refused as
            // well.
            if (!_out.checkpoints.empty() && c.frame <= _out.checkpoints.back().frame) {
                Refuse("checkpoints out of order");
                return;
            }
            if (_out.checkpoints.size() >= _limits.mostCheckpoints) {
                Refuse("more checkpoints than a replay may have (" + std::to_string(_limits.mostCheckpoints) +
                       ")");
                return;
            }
            _out.checkpoints.push_back(c);
            return;
        } else if (kind == "end" && t.size() == 3 + StateHash::kPartCount) {
            End(t);
            return;
        } else {
            Refuse("malformed line " + Shown(line));
            return;
        }
        if (!Record()) return;
        // Events past _eventsUsed are those no frame line has claimed yet, that is, the events of
        // the coming frame.
        if (_out.events.size() - _eventsUsed >= _limits.mostEventsInAFrame) {
            Refuse("more events in one frame than a replay may have (" +
                   std::to_string(_limits.mostEventsInAFrame) + ")");
            return;
        }
        _out.events.push_back(e);
    }

    // "f DELTA" or "f DELTA COUNT": a run of frames, kept as one entry whatever its count.
    void Frames(const std::vector<std::string_view>& t) {
        ReplayFrame f;
        // A line without COUNT stands for one frame; "f 16667 3" stands for three frames of 16667
        // microseconds each.
        int64_t repeat = 1;
        if (!Number(t[1], f.deltaUs) || f.deltaUs < 0 ||
            (t.size() == 3 && (!Number(t[2], repeat) || repeat < 1))) {
            Refuse("malformed frame line");
            return;
        }
        // Compared with the room left rather than by adding, since frameCount plus a huge COUNT
        // could overflow. frameCount never passes the limit, so the difference is not negative.
        if (repeat > _limits.mostFrames - _out.frameCount) {
            Refuse("more frames than a replay may have (" + std::to_string(_limits.mostFrames) + ")");
            return;
        }
        if (!Record()) return;
        f.count = static_cast<uint32_t>(repeat);
        // Claims every event read since the previous frame line. With 10 events stored and 7
        // already claimed, the range starts at 7 and holds 3, and _eventsUsed moves on to 10.
        f.firstEvent = static_cast<uint32_t>(_eventsUsed);
        f.eventCount = static_cast<uint32_t>(_out.events.size() - _eventsUsed);
        _eventsUsed = _out.events.size();
        _out.frames.push_back(f);
        _out.frameCount += repeat;
    }

    void End(const std::vector<std::string_view>& t) {
        // The end line has no second, so its parts start one field earlier than a checkpoint's.
        if (!Checkpoint(t, 3, _out.end, false)) return;
        // Checkpoint has already refused a frame beyond the count; this also catches an end that
        // names too few, such as 90 in a file of 100 frames.
        if (_out.end.frame != _out.frameCount) {
            Refuse("end line names frame " + std::to_string(_out.end.frame) + " but the file has " +
                   std::to_string(_out.frameCount) + " frames");
            return;
        }
        // Events left unclaimed here would belong to a frame that does not exist.
        if (_eventsUsed != _out.events.size()) {
            Refuse("events after the last frame");
            return;
        }
        _ended = true;
    }

    // "c FRAME SECOND COMBINED name=hex..." or "end FRAME COMBINED name=hex...".
    bool Checkpoint(const std::vector<std::string_view>& t, size_t partsAt, ReplayCheckpoint& c,
                    bool withSecond) {
        // The caller has matched the number of tokens to the kind of line, so the indexes used
        // below are all within `t`.
        if (!Number(t[1], c.frame) || c.frame < 0 || (withSecond && !Number(t[2], c.second)))
            return Refuse("malformed checkpoint frame or second");
        // A checkpoint describes frames already read, so it may name the latest one but none after
        // it.
        if (c.frame > _out.frameCount)
            return Refuse(std::string(t[0]) + " line names frame " + std::to_string(c.frame) +
                          " but the file has " + std::to_string(_out.frameCount) + " frames");
        uint64_t combined = 0;
        // The combined hash stands just before the parts: field 3 of a "c" line, field 2 of an
        // "end" line.
        if (!Number(t[partsAt - 1], combined, 16)) return Refuse("malformed hash");
        // Parts must come in the order of kPartNames, since the position alone decides which part
        // is set; the name is only checked against it.
        for (size_t i = 0; i < StateHash::kPartCount; ++i) {
            const std::string_view field = t[partsAt + i];
            const std::string_view name = StateHash::kPartNames[i];
            uint64_t value = 0;
            // The length test comes first: it makes sure there is a '=' position to look at and at
            // least one digit after it.
            if (field.size() <= name.size() + 1 || field.substr(0, name.size()) != name ||
                field[name.size()] != '=' || !Number(field.substr(name.size() + 1), value, 16))
                return Refuse("expected the hash part \"" + std::string(name) + "=...\", found " +
                              Shown(field));
            c.hash.SetPart(static_cast<StateHash::Part>(i), value);
        }
        // Worked out again from the parts just read, so a change to a single part or to the
        // combined value shows up here.
        if (c.hash.Combined() != combined)
            return Refuse("the hash does not match its parts (the file was altered)");
        return true;
    }

    static constexpr size_t kLongestSettingKey = 200;  // the writer leaves longer keys out

    const std::string& _name;
    ReplayScript& _out;
    const ReplayLimits& _limits;
    Part _part = Part::Magic;
    std::string _pending;  // the start of a line whose newline has not come yet
    int64_t _bytes = 0;
    int _lineNo = 0;
    size_t _records = 0;
    // Events up to this index belong to frames already read; it never passes the size of the event
    // list.
    size_t _eventsUsed = 0;
    bool _seed = false, _start = false, _screen = false, _bot = false;
    bool _ended = false;
    bool _refused = false;
    std::string _problem;
};

}  // namespace

bool ReplayScript::Parse(std::string_view text, const std::string& name, ReplayScript& out,
                         std::string& error, const ReplayLimits& limits) {
    Parser parser(name, out, limits);
    // The result can be ignored, because the parser remembers a refusal and Finish reports it.
    parser.Feed(text);
    return parser.Finish(error);
}

bool ReplayScript::Load(const std::string& path, ReplayScript& out, std::string& error,
                        const ReplayLimits& limits) {
    struct stat status {};
    // Only a regular file has a size worth testing beforehand; a pipe is measured as it is read.
    // If stat fails, opening the file decides. This early return and the next leave `out` as it
    // was, since it is the parser's constructor that clears it.
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_size > limits.mostFileBytes) {
        error = "replay " + path + ", line 1: the file is larger than a replay may be (" +
                std::to_string(status.st_size) + " bytes; at most " + std::to_string(limits.mostFileBytes) +
                ")";
        return false;
    }
    // Binary mode hands over the bytes unchanged, so the size count is exact and Line itself deals
    // with a '\r'.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "replay " + path + ": cannot be read";
        return false;
    }
    // Read in blocks: a device or a pipe that never ends is refused when it passes the size limit
    // (or its first line passes the line limit), having held one block and one line at most.
    Parser parser(path, out, limits);
    std::vector<char> block(65536);
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        // The last read usually comes up short and fails the stream, yet its bytes still have to
        // be parsed. A file of exactly 131072 bytes fills two blocks, and the third read gets 0
        // and ends the loop.
        const auto got = static_cast<size_t>(in.gcount());
        if (got == 0 || !parser.Feed(std::string_view(block.data(), got))) break;
    }
    // Reached both at the end of the file and after a refusal; Finish tells them apart.
    return parser.Finish(error);
}

}  // namespace replay
