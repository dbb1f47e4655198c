// The replay file: what the writer writes reads back exactly, and files that are not replays, come
// from a newer format, are cut short or were altered are refused with the file and line named.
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

    // Two equal frames without events between them share a line and come back as two.
    ASSERT_EQ(s.frames.size(), 5u);
    // The last two frames have three events each: key, focus and screen before the 333333 delta,
    // then focus, key and pointer before the zero one.
    const uint32_t counts[] = {0, 0, 2, 3, 3};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(s.frames[i].eventCount, counts[i]) << "frame " << i + 1;
    EXPECT_EQ(s.frames[3].deltaUs, 333333);
    ASSERT_EQ(s.events.size(), 8u);
    EXPECT_EQ(s.events[0].position.x, 0.1f);  // floats come back bit for bit
    EXPECT_EQ(s.events[0].position.y, 1919.9999f);
    EXPECT_EQ(s.events[1].position.x, 1e-7f);
    // Events lie in one flat list across frames, so index 4 is the third event of frame 4, after
    // two in frame 3.
    EXPECT_EQ(s.events[4].kind, ReplayEvent::Kind::Screen);
    EXPECT_EQ(s.events[4].b, 480);
    EXPECT_EQ(s.events[7].a, -1);

    ASSERT_EQ(s.checkpoints.size(), 1u);
    EXPECT_EQ(s.checkpoints[0].frame, 4);
    EXPECT_EQ(s.checkpoints[0].hash, SomeHash(1));
    EXPECT_EQ(s.end.frame, 5);
    EXPECT_EQ(s.end.hash, SomeHash(2));
}

// Each broken file is refused, and the message says which line and what is wrong.
TEST_F(ReplayFileTest, BrokenFilesAreRefused) {
    const std::string good = WriteSample();
    // The added 1 steps over the newline, so a cut at this offset leaves the line before it
    // complete.
    const size_t endLine = good.find("\nend ") + 1;
    const size_t checkpoint = good.find("\nc 4 1 ") + 1;
    std::string altered = good;
    // Searching from the checkpoint hits its own part, and 7 is the length of "random=". The flip
    // must leave a hex digit, as 2 to 3 does, or the line would fail for another reason.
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
        {"cut inside a line", good.substr(0, good.size() - 5), "", "cut short (its last line is incomplete)"},
        {"cut before the end line", good.substr(0, endLine), "", "cut short (no end line"},
        {"header only", good.substr(0, good.find("run\n") + 4), "", "cut short"},
        {"unknown pointer event", badPointer, "line 11", "unknown pointer event \"x\""},
        {"altered hash", altered, "", "does not match its parts"},
        {"text after the end", good + "f 10\n", "", "text after the end line"},
        {"end names the wrong frame", good.substr(0, endLine) + "end 9" + good.substr(endLine + 5), "",
         "names frame 9 but the file has 5 frames"},
    };
    for (const auto& c : cases) {
        // A fresh script and error for each case, so that no message left from an earlier one can
        // satisfy the checks.
        ReplayScript s;
        std::string error;
        EXPECT_FALSE(ReplayScript::Parse(c.text, "run.replay", s, error)) << c.what;
        EXPECT_NE(error.find("replay run.replay, line "), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.line), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }

    ReplayScript s;
    std::string error;
    // Nothing writes this path, so the refusal comes from reading the file and not from parsing
    // its text.
    EXPECT_FALSE(ReplayScript::Load((path.string() + ".missing"), s, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

}  // namespace
