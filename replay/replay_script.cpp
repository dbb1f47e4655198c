/*
 * Turns the text of a replay file into a ReplayScript, or refuses it with an error that names the
 * file and line. Load reads the whole file and hands it to Parse, which runs a Parser over it:
 * first the header up to the run line, then the body up to the end line. Input events gather as
 * they are read, and the next frame line claims those not yet claimed. Helpers report failure by
 * setting a shared problem text and returning false, which Run turns into the final message. On
 * failure the output may hold what was read before the bad line.
 */
#include "replay/replay_script.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace replay {

namespace {

// Splits a line at single spaces.
std::vector<std::string_view> Tokens(std::string_view line) {
    // An empty line gives one empty token, so callers may read t[0] without a check. Doubled or
    // trailing spaces give empty tokens too, so stray spaces change the token count that the
    // callers test. The views point into the line's text and are valid only as long as it is.
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= line.size()) {
        size_t space = line.find(' ', start);
        if (space == std::string_view::npos) space = line.size();
        out.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    return out;
}

// True only when the whole text is one number that fits T: empty text, "12x", a leading space or
// plus sign, and values out of range are refused. The base applies to whole numbers only, since
// the floating-point from_chars takes none.
template <typename T>
bool Number(std::string_view text, T& out, int base = 10) {
    const char* end = text.data() + text.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = std::from_chars(text.data(), end, out);
    else
        r = std::from_chars(text.data(), end, out, base);
    return !text.empty() && r.ec == std::errc() && r.ptr == end;
}

class Parser {
  public:
    Parser(std::string_view text, const std::string& name, ReplayScript& out)
        : _text(text), _name(name), _out(out) {}

    bool Run(std::string& error) {
        // A script that is reused starts from defaults, so no events or frames of an earlier file
        // remain.
        _out = ReplayScript{};
        if (!Header()) return Fail(error);
        if (!Body()) return Fail(error);
        return true;
    }

  private:
    // A last line with no newline is refused even when it looks whole, because "f 16" may be the
    // start of "f 16667". False means either the clean end of the text, with the problem left
    // empty, or such a cut line, with the problem set.
    bool NextLine(std::string_view& line) {
        if (_pos >= _text.size()) return false;
        const size_t newline = _text.find('\n', _pos);
        if (newline == std::string_view::npos) {
            ++_lineNo;
            _problem = "the file is cut short (its last line is incomplete)";
            _pos = _text.size();
            return false;
        }
        line = _text.substr(_pos, newline - _pos);
        _pos = newline + 1;
        ++_lineNo;
        return true;
    }
    bool Bad(std::string problem) {
        _problem = std::move(problem);
        return false;
    }
    bool Fail(std::string& error) {
        error = "replay " + _name + ", line " + std::to_string(_lineNo) + ": " + _problem;
        return false;
    }
    // Keeps the problem that NextLine may have set for a cut line, and blames the missing end line
    // only when the text ended at a line break.
    bool Truncated() {
        if (_problem.empty())
            _problem = "the file is cut short (no end line: the recording was not finished)";
        return false;
    }

    bool Header() {
        std::string_view line;
        if (!NextLine(line)) {
            _lineNo = std::max(_lineNo, 1);
            return Bad("not a replay file (it is empty)");
        }
        auto t = Tokens(line);
        if (t.size() != 2 || t[0] != kMagic)
            return Bad("not a replay file (it does not start with \"reefrun-replay\")");
        int version = 0;
        if (!Number(t[1], version) || version < 1) return Bad("not a replay file (bad format version)");
        if (version > kFormatVersion)
            return Bad("made by a newer version of the format (" + std::to_string(version) +
                       "; this game reads up to " + std::to_string(kFormatVersion) + ")");
        ReplayHeader& h = _out.header;
        h.version = version;
        bool seed = false, start = false, screen = false, bot = false;
        // Header lines may come in any order until the run line. For seed, start and screen the
        // numbers are parsed inside the conditions, so a bad one matches no branch and ends in the
        // malformed-line error at the bottom.
        while (NextLine(line)) {
            t = Tokens(line);
            const std::string_view key = t[0];
            if (key == "run" && t.size() == 1) {
                if (!seed || !start || !screen || !bot)
                    return Bad("the header lacks seed, start, screen or bot");
                return true;
            }
            if (key == "game" && t.size() >= 2) {
                // Takes everything after "game ", so a version text with spaces in it is kept
                // whole.
                h.gameVersion = std::string(line.substr(5));
            } else if (key == "seed" && t.size() == 2 && Number(t[1], h.seed)) {
                seed = true;
            } else if (key == "start" && t.size() == 2 && Number(t[1], h.startScene) && h.startScene >= 0) {
                start = true;
            } else if (key == "screen" && t.size() == 3 && Number(t[1], h.screenWidth) &&
                       Number(t[2], h.screenHeight) && h.screenWidth > 0 && h.screenHeight > 0) {
                screen = true;
            } else if (key == "bot" && t.size() == 2 && (t[1] == "0" || t[1] == "1")) {
                h.bot = t[1] == "1";
                bot = true;
            } else if (key == "rivals" && t.size() == 2) {
                int rivals = -1;
                if (!Number(t[1], rivals) || rivals < 0 || rivals > kMostRivals)
                    return Bad("malformed rivals line (expected a whole number from 0 to " +
                               std::to_string(kMostRivals) + ")");
                h.rivals = rivals;
            } else if (key == "setting" && t.size() == 3 && !t[1].empty()) {
                int value = 0;
                if (!Number(t[2], value)) return Bad("malformed setting line");
                h.settings.emplace_back(std::string(t[1]), value);
            } else {
                return Bad("malformed header line \"" + std::string(line.substr(0, 40)) + "\"");
            }
        }
        return Truncated();
    }

    bool Body() {
        std::string_view line;
        while (NextLine(line)) {
            const auto t = Tokens(line);
            const std::string_view kind = t[0];
            if (kind == "p" && t.size() == 5) {
                ReplayEvent e;
                if (t[1] == "d")
                    e.kind = ReplayEvent::Kind::PointerDown;
                else if (t[1] == "m")
                    e.kind = ReplayEvent::Kind::PointerMove;
                else if (t[1] == "u")
                    e.kind = ReplayEvent::Kind::PointerUp;
                else
                    return Bad("unknown pointer event \"" + std::string(t[1]) + "\"");
                if (!Number(t[2], e.a) || !Number(t[3], e.position.x) || !Number(t[4], e.position.y))
                    return Bad("malformed pointer event");
                _out.events.push_back(e);
            } else if (kind == "k" && t.size() == 3 && (t[1] == "d" || t[1] == "u")) {
                ReplayEvent e;
                e.kind = t[1] == "d" ? ReplayEvent::Kind::KeyDown : ReplayEvent::Kind::KeyUp;
                if (!Number(t[2], e.a) || e.a < 0) return Bad("malformed key event");
                _out.events.push_back(e);
            } else if (kind == "focus" && t.size() == 2 && (t[1] == "lost" || t[1] == "gained")) {
                ReplayEvent e;
                e.kind = t[1] == "lost" ? ReplayEvent::Kind::FocusLost : ReplayEvent::Kind::FocusGained;
                _out.events.push_back(e);
            } else if (kind == "screen" && t.size() == 3) {
                ReplayEvent e;
                e.kind = ReplayEvent::Kind::Screen;
                if (!Number(t[1], e.a) || !Number(t[2], e.b) || e.a <= 0 || e.b <= 0)
                    return Bad("malformed screen size");
                _out.events.push_back(e);
            } else if (kind == "f" && (t.size() == 2 || t.size() == 3)) {
                ReplayFrame f;
                int repeat = 1;
                if (!Number(t[1], f.deltaUs) || f.deltaUs < 0 ||
                    (t.size() == 3 && (!Number(t[2], repeat) || repeat < 1)))
                    return Bad("malformed frame line");
                // The frame takes the events read since the previous frame line. With 2 events
                // already claimed and 3 read since, "f 16667 4" gives a first frame with
                // firstEvent 2 and eventCount 3.
                f.firstEvent = static_cast<uint32_t>(_eventsUsed);
                f.eventCount = static_cast<uint32_t>(_out.events.size() - _eventsUsed);
                _eventsUsed = _out.events.size();
                _out.frames.push_back(f);
                // Only the first of the repeated frames gets the events; the others get an empty
                // range just past them, in that example firstEvent 5 and count 0.
                for (int i = 1; i < repeat; ++i)
                    _out.frames.push_back({f.deltaUs, f.firstEvent + f.eventCount, 0});
            } else if (kind == "c" && t.size() == 4 + StateHash::kPartCount) {
                ReplayCheckpoint c;
                if (!Checkpoint(t, 4, c, true)) return false;
                // Checkpoint frames must rise strictly, so two checkpoints for one frame are
                // refused.
                if (!_out.checkpoints.empty() && c.frame <= _out.checkpoints.back().frame)
                    return Bad("checkpoints out of order");
                _out.checkpoints.push_back(c);
            } else if (kind == "end" && t.size() == 3 + StateHash::kPartCount) {
                if (!Checkpoint(t, 3, _out.end, false)) return false;
                // Checkpoint has accepted any frame up to the number read; the end line must name
                // exactly the last one.
                if (_out.end.frame != static_cast<int>(_out.frames.size()))
                    return Bad("end line names frame " + std::to_string(_out.end.frame) +
                               " but the file has " + std::to_string(_out.frames.size()) + " frames");
                // Events belong to the frame line that follows them, so these would have no frame
                // to arrive in.
                if (_eventsUsed != _out.events.size()) return Bad("events after the last frame");
                if (_pos != _text.size()) {
                    ++_lineNo;
                    return Bad("text after the end line");
                }
                return true;
            } else {
                return Bad("malformed line \"" + std::string(line.substr(0, 40)) + "\"");
            }
        }
        return Truncated();
    }

    // "c FRAME SECOND COMBINED name=hex..." or "end FRAME COMBINED name=hex...".
    bool Checkpoint(const std::vector<std::string_view>& t, size_t partsAt, ReplayCheckpoint& c,
                    bool withSecond) {
        // partsAt is the index of the first name=hex token, and the combined hash stands just
        // before it: token 3 on a c line, token 2 on an end line. The callers have checked the
        // token count, so the indexes below are in range.
        if (!Number(t[1], c.frame) || c.frame < 0 || (withSecond && !Number(t[2], c.second)))
            return Bad("malformed checkpoint frame or second");
        if (c.frame > static_cast<int>(_out.frames.size()))
            return Bad(std::string(t[0]) + " line names frame " + std::to_string(c.frame) +
                       " but the file has " + std::to_string(_out.frames.size()) + " frames");
        uint64_t combined = 0;
        if (!Number(t[partsAt - 1], combined, 16)) return Bad("malformed hash");
        for (size_t i = 0; i < StateHash::kPartCount; ++i) {
            const std::string_view field = t[partsAt + i];
            const std::string_view name = StateHash::kPartNames[i];
            uint64_t value = 0;
            // The length test comes first: it ensures a character at name.size() and at least one
            // digit after it, so "pose=" is refused. Parts must come in the order of kPartNames.
            if (field.size() <= name.size() + 1 || field.substr(0, name.size()) != name ||
                field[name.size()] != '=' || !Number(field.substr(name.size() + 1), value, 16))
                return Bad("expected the hash part \"" + std::string(name) + "=...\", found \"" +
                           std::string(field) + "\"");
            c.hash.SetPart(static_cast<StateHash::Part>(i), value);
        }
        // Recomputes the combined hash from the parts just read, which ties the two together.
        if (c.hash.Combined() != combined)
            return Bad("the hash does not match its parts (the file was altered)");
        return true;
    }

    std::string_view _text;
    const std::string& _name;
    ReplayScript& _out;
    size_t _pos = 0;
    int _lineNo = 0;
    // Number of events already claimed by a frame; events from this index on wait for the next
    // frame line.
    size_t _eventsUsed = 0;
    std::string _problem;
};

}  // namespace

bool ReplayScript::Parse(std::string_view text, const std::string& name, ReplayScript& out,
                         std::string& error) {
    return Parser(text, name, out).Run(error);
}

bool ReplayScript::Load(const std::string& path, ReplayScript& out, std::string& error) {
    // Binary mode hands the parser the bytes as written, with no line-ending translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "replay " + path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary string lives until Parse returns, and the script keeps copies rather than
    // views into it.
    return Parse(text.str(), path, out, error);
}

}  // namespace replay
