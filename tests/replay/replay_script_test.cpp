// The replay file: what the writer writes reads back exactly; files that are not replays, come from
// a newer format, were altered, hold what the game cannot have or pass a bound are refused with the
// file and line named; a file cut short keeps what came before its last checkpoint.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "replay/replay_script.h"
#include "replay/replay_writer.h"

namespace {

using replay::ReplayCheckpoint;
using replay::ReplayEvent;
using replay::ReplayScript;
using replay::StateHash;

// Binary mode keeps the bytes as they are on disk, since the tests below cut and patch the text by
// offset. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The multiplier is odd, so the product is one-to-one modulo 2^64 and every part gets its own
// value. Salts 1 and 2 differ in each part, which lets a test tell the checkpoint's hash from the
// end's.
StateHash SomeHash(uint64_t salt) {
    StateHash h;
    for (size_t i = 0; i < StateHash::kPartCount; ++i)
        h.SetPart(static_cast<StateHash::Part>(i), (salt + i) * 0x9e3779b97f4a7c15ULL);
    return h;
}

class ReplayFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side from sharing a file.
        path = std::filesystem::temp_directory_path() /
               ("reef_replay_" + std::to_string(::getpid()) + ".replay");
    }
    void TearDown() override { std::filesystem::remove(path); }

    // A small run with every kind of record.
    std::string WriteSample() {
        replay::ReplayWriter w;
        std::string error;
        EXPECT_TRUE(w.Open(path.string(), error)) << error;
        replay::ReplayHeader h;
        h.gameVersion = "0.1";
        // The largest 64-bit value, which a detour through a signed integer or a double would not
        // preserve.
        h.seed = 18446744073709551615ULL;
        h.startScene = 3;
        h.screenWidth = 540;
        h.screenHeight = 960;
        h.bot = true;
        h.settings = {{"currentLvl", 3}, {"totalDiamond", -7}};
        w.Header(h);
        // Events belong to the frame closed by the next Frame call: these two close with none, the
        // third takes the two pointer events before it.
        w.Frame(16667);
        w.Frame(16667);
        w.Event({ReplayEvent::Kind::PointerDown, 0, 0, {0.1f, 1919.9999f}});
        w.Event({ReplayEvent::Kind::PointerMove, 0, 0, {1e-7f, -3.25f}});
        w.Frame(16667);
        w.Event({ReplayEvent::Kind::KeyDown, 40, 0, {}});
        w.Event({ReplayEvent::Kind::FocusLost, 0, 0, {}});
        w.Event({ReplayEvent::Kind::Screen, 270, 480, {}});
        w.Frame(333333);
        w.Checkpoint({4, 1, SomeHash(1)});
        w.Event({ReplayEvent::Kind::FocusGained, 0, 0, {}});
        w.Event({ReplayEvent::Kind::KeyUp, 40, 0, {}});
        w.Event({ReplayEvent::Kind::PointerUp, -1, 0, {7.5f, 8.0f}});
        w.Frame(0);
        w.End({5, 1, SomeHash(2)});
        EXPECT_TRUE(w.ok());
        // The writer is still alive here, so the whole text must have reached the file before its
        // destructor runs.
        return ReadFile(path);
    }

    std::filesystem::path path;
};

TEST_F(ReplayFileTest, WhatIsWrittenReadsBackExactly) {
    WriteSample();
    ReplayScript s;
    std::string error;
    ASSERT_TRUE(ReplayScript::Load(path.string(), s, error)) << error;
    EXPECT_EQ(s.header.seed, 18446744073709551615ULL);
    EXPECT_EQ(s.header.startScene, 3);
    EXPECT_EQ(s.header.screenWidth, 540);
    EXPECT_TRUE(s.header.bot);
    ASSERT_EQ(s.header.settings.size(), 2u);
    EXPECT_EQ(s.header.settings[1].second, -7);

    // Two equal frames without events between them share a line and come back as one run of two.
    EXPECT_EQ(s.frameCount, 5);
    ASSERT_EQ(s.frames.size(), 4u);
    const uint32_t runs[] = {2, 1, 1, 1};
    const uint32_t counts[] = {0, 2, 3, 3};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.frames[i].count, runs[i]) << "run " << i;
        EXPECT_EQ(s.frames[i].eventCount, counts[i]) << "run " << i;
    }
    EXPECT_EQ(s.frames[2].deltaUs, 333333);
    EXPECT_FALSE(s.cut);
    ASSERT_EQ(s.events.size(), 8u);
    EXPECT_EQ(s.events[0].position.x, 0.1f);  // floats come back bit for bit
    EXPECT_EQ(s.events[0].position.y, 1919.9999f);
    EXPECT_EQ(s.events[1].position.x, 1e-7f);
    EXPECT_EQ(s.events[4].kind, ReplayEvent::Kind::Screen);
    EXPECT_EQ(s.events[4].b, 480);
    EXPECT_EQ(s.events[7].a, -1);

    ASSERT_EQ(s.checkpoints.size(), 1u);
    EXPECT_EQ(s.checkpoints[0].frame, 4);
    EXPECT_EQ(s.checkpoints[0].hash, SomeHash(1));
    EXPECT_EQ(s.end.frame, 5);
    EXPECT_EQ(s.end.hash, SomeHash(2));
}

// Each broken or hostile file is refused before anything is built for it, and the message says
// which line and what is wrong.
TEST_F(ReplayFileTest, BrokenFilesAreRefused) {
    const std::string good = WriteSample();
    const size_t endLine = good.find("\nend ") + 1;
    const size_t checkpoint = good.find("\nc 4 1 ") + 1;
    const size_t body = good.find("run\n") + 4;
    const auto withBody = [&](const std::string& lines) {
        return good.substr(0, body) + lines + good.substr(body);
    };
    std::string start99 = good;
    start99.replace(good.find("start 3"), 7, "start 99");
    std::string altered = good;
    altered[good.find("random=", checkpoint) + 7] ^= 1;  // one hash part changed, its sum not
    std::string newer = good;
    newer.replace(0, 16, "reefrun-replay 2");
    std::string badPointer = good;
    badPointer.replace(good.find("p d 0 "), 5, "p x 0");

    const struct {
        const char* what;
        std::string text;
        const char* line;
        const char* message;
    } cases[] = {
        {"empty", "", "line 1", "not a replay file"},
        {"garbage", "\x89PNG\r\n\x1a\n....", "line 1", "not a replay file"},
        {"newer format", newer, "line 1", "newer version of the format (2; this game reads up to 1)"},
        {"cut before the first checkpoint", good.substr(0, checkpoint), "", "before its first checkpoint"},
        {"cut inside the header", good.substr(0, body - 2), "line 9",
         "cut short in its header (its last line"},
        {"header only", good.substr(0, body), "", "cut short (no end line) before its first checkpoint"},
        {"billions of frames on one line", withBody("f 16667 2147483647\n"), "line 10", "more frames than"},
        {"frames beyond the bound over many lines", withBody("f 1 9999999\nf 1 2\n"), "line 11",
         "more frames"},
        {"a key beyond the engine's", withBody("k d 900\n"), "line 10", "key 900 is none of the game's keys"},
        {"no key", withBody("k u 0\n"), "line 10", "key 0 is none"},
        {"a scene the game lacks", start99, "line 4", "start names scene 99, which this game does not have"},
        {"a pointer at no place", withBody("p d 0 nan 4\n"), "line 10", "malformed pointer event"},
        {"a screen no window has", withBody("screen 100000 2\n"), "line 10", "malformed screen size"},
        {"a line beyond the bound", withBody("p d 0 1 " + std::string(5000, '1') + "\n"), "line 10",
         "longer than a replay's lines may be (4096 bytes)"},
        {"escapes shown harmlessly", withBody("\x1b]0;x\x07\n"), "line 10", "malformed line \"?]0;x?\""},
        {"unknown pointer event", badPointer, "line 11", "unknown pointer event \"x\""},
        {"altered hash", altered, "", "does not match its parts"},
        {"text after the end", good + "f 10\n", "", "text after the end line"},
        {"end names the wrong frame", good.substr(0, endLine) + "end 9" + good.substr(endLine + 5), "",
         "names frame 9 but the file has 5 frames"},
    };
    replay::ReplayLimits limits;
    limits.sceneCount = 11;
    for (const auto& c : cases) {
        ReplayScript s;
        std::string error;
        EXPECT_FALSE(ReplayScript::Parse(c.text, "run.replay", s, error, limits)) << c.what;
        EXPECT_NE(error.find("replay run.replay, line "), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.line), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }

    ReplayScript s;
    std::string error;
    EXPECT_FALSE(ReplayScript::Load((path.string() + ".missing"), s, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

// What a file may hold is bounded in bytes, records and checkpoints; each bound is met at the line
// that passes it, and a file or device too large is refused having read at most one block of it.
TEST_F(ReplayFileTest, BoundsAreMetAtTheLineThatPassesThem) {
    const std::string good = WriteSample();  // 23 lines: 12 records and a checkpoint in its body
    const struct {
        const char* what;
        replay::ReplayLimits limits;
        const char* message;
    } cases[] = {
        {"records", {.mostRecords = 5}, "line 15: more events and frame lines than a replay may have (5)"},
        {"checkpoints", {.mostCheckpoints = 0}, "line 18: more checkpoints than a replay may have (0)"},
        {"settings", {.mostSettings = 1}, "line 8: more settings, or a longer key"},
        {"events in a frame",
         {.mostEventsInAFrame = 2},
         "line 16: more events in one frame than a replay may have"},
        {"bytes", {.mostFileBytes = 100}, "line 1: the file is larger than a replay may be (100 bytes)"},
    };
    for (const auto& c : cases) {
        ReplayScript s;
        std::string error;
        EXPECT_FALSE(ReplayScript::Parse(good, "run.replay", s, error, c.limits)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }

    // Only the file's size is looked at: a sparse file of 65 MiB is refused without reading it.
    std::filesystem::resize_file(path, (65u << 20));
    ReplayScript s;
    std::string error;
    EXPECT_FALSE(ReplayScript::Load(path.string(), s, error));
    EXPECT_NE(error.find("line 1: the file is larger than a replay may be (68157440 bytes"),
              std::string::npos)
        << error;
    // A device without end: its first line is too long long before memory runs out.
    EXPECT_FALSE(ReplayScript::Load("/dev/zero", s, error));
    EXPECT_NE(error.find("replay /dev/zero, line 1: the line is longer"), std::string::npos) << error;
}

// A file recorded on Windows or checked out there reads as the same run.
TEST_F(ReplayFileTest, WindowsLineEndingsReadTheSame) {
    const std::string good = WriteSample();
    std::string crlf;
    for (char c : good) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ReplayScript unix, windows;
    std::string error;
    ASSERT_TRUE(ReplayScript::Parse(good, "run.replay", unix, error)) << error;
    ASSERT_TRUE(ReplayScript::Parse(crlf, "run.replay", windows, error)) << error;
    EXPECT_EQ(windows.header.settings, unix.header.settings);
    EXPECT_EQ(windows.frameCount, unix.frameCount);
    EXPECT_EQ(windows.events.size(), unix.events.size());
    EXPECT_EQ(windows.end.hash, unix.end.hash);
}

// A recording killed while it was written keeps what came before its last checkpoint: the frames
// and events up to there, with that checkpoint as its end; whatever is torn after it is dropped.
TEST_F(ReplayFileTest, ACutFileKeepsEverythingUpToItsLastCheckpoint) {
    const std::string good = WriteSample();
    const size_t afterCheckpoint = good.find('\n', good.find("\nc 4 1 ") + 1) + 1;
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"right after the checkpoint", good.substr(0, afterCheckpoint), "cut short at line 18 (no end line)"},
        {"inside a later line", good.substr(0, afterCheckpoint + 7), "cut short at line 19 (its last line"},
        {"inside the end line", good.substr(0, good.size() - 5), "(its last line is incomplete)"},
        {"before the end line", good.substr(0, good.find("\nend ") + 1), "(no end line)"},
    };
    for (const auto& c : cases) {
        ReplayScript s;
        std::string error;
        ASSERT_TRUE(ReplayScript::Parse(c.text, "run.replay", s, error)) << c.what << ": " << error;
        EXPECT_TRUE(s.cut) << c.what;
        EXPECT_NE(s.cutReason.find(c.reason), std::string::npos) << c.what << ": " << s.cutReason;
        EXPECT_EQ(s.frameCount, 4) << c.what;
        EXPECT_EQ(s.events.size(), 5u) << c.what;  // those of frame 5 arrived after the checkpoint
        EXPECT_EQ(s.end.frame, 4) << c.what;
        EXPECT_EQ(s.end.hash, SomeHash(1)) << c.what;
    }
}

}  // namespace
