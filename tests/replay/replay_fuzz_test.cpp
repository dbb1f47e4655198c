// Deterministic fuzzing of replay files, beside the data-file fuzzing: a few hundred mutations of a
// recorded run from a fixed seed. Every file must either be refused with the file and the line
// named, or read into a run that keeps to the bounds and then plays to one of three ends: it
// matches, it diverges with the frame named, or it was cut short and matches up to its last
// checkpoint. Nothing may crash, hang or throw.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/key.h"
#include "replay_run_fixture.h"
#include "scenes/game_build.h"

namespace {

using replay::ReplayEvent;
using replay::ReplayScript;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + '\n';
    return text;
}

// One mutation of the file, chosen and placed by the generator.
std::string Mutate(const std::string& original, std::mt19937& rng) {
    std::vector<std::string> lines = Lines(original);
    const auto any = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    std::string& line = lines[any(lines.size())];
    static const char* const kNumbers[] = {"2147483647",
                                           "-2147483648",
                                           "9223372036854775807",
                                           "99999999999999999999",
                                           "-1",
                                           "0",
                                           "nan",
                                           "inf",
                                           "1e39",
                                           "4294967296",
                                           "0x10",
                                           "",
                                           "+3",
                                           "1e-46"};
    static const char* const kLines[] = {"f 16667 2147483647",
                                         "f 0 9999999",
                                         "k d 900",
                                         "k u 70",
                                         "p d 0 nan 1",
                                         "p m 2147483647 1e38 -1e38",
                                         "screen 0 0",
                                         "screen 32768 32768",
                                         "focus lost",
                                         "setting currentLvl 2147483647",
                                         "start 99",
                                         "end 0 0",
                                         "c 0 0",
                                         "run",
                                         "",
                                         "\r",
                                         "reefrun-replay 1"};
    switch (rng() % 11) {
        case 0:  // a line deleted
            lines.erase(lines.begin() + static_cast<long>(any(lines.size())));
            break;
        case 1:  // a line repeated
            lines.insert(lines.begin() + static_cast<long>(any(lines.size())), line);
            break;
        case 2: {  // two lines swapped
            const size_t at = any(lines.size() - 1);
            std::swap(lines[at], lines[at + 1]);
            break;
        }
        case 3:
        case 4: {  // a number replaced by an extreme one, or by something that is none
            size_t at = line.find_first_of("0123456789");
            if (at != std::string::npos)
                line.replace(at, line.find_first_not_of("0123456789.", at) - at,
                             kNumbers[any(std::size(kNumbers))]);
            break;
        }
        case 5:  // a hostile line inserted
            lines.insert(lines.begin() + static_cast<long>(any(lines.size())),
                         kLines[any(std::size(kLines))]);
            break;
        case 6:  // a line far too long
            line += std::string(any(2) ? 5000 : 4000, '7');
            break;
        default:
            break;
    }
    std::string text = Joined(lines);
    switch (rng() % 8) {
        case 0:  // cut short anywhere
            text.resize(any(text.size()));
            break;
        case 1:  // one byte flipped
            text[any(text.size())] ^= static_cast<char>(1u << (rng() % 8));
            break;
        case 2: {  // Windows line endings
            std::string crlf;
            for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
            text = crlf;
            break;
        }
        case 3:  // binary junk
            text.insert(any(text.size()), "\0\xff\xfe\x1b[2J\n", 8);
            break;
        default:
            break;
    }
    return text;
}

// What a read run may hold: nothing the game cannot have, and nothing beyond the bounds.
void ExpectPlayable(const ReplayScript& s, const replay::ReplayLimits& limits) {
    EXPECT_GE(s.header.startScene, 0);
    EXPECT_LT(s.header.startScene, limits.sceneCount);
    EXPECT_LE(s.frameCount, limits.mostFrames);
    int64_t frames = 0;
    for (const auto& run : s.frames) {
        EXPECT_GE(run.count, 1u);
        EXPECT_LE(run.firstEvent + run.eventCount, s.events.size());
        frames += run.count;
    }
    EXPECT_EQ(frames, s.frameCount);
    EXPECT_EQ(s.end.frame, s.frameCount);
    for (const auto& e : s.events)
        if (e.kind == ReplayEvent::Kind::KeyDown || e.kind == ReplayEvent::Kind::KeyUp) {
            EXPECT_GT(e.a, 0);
            EXPECT_LT(e.a, static_cast<int>(engine::Key::Count));
        }
}

class ReplayFuzz : public replay_test::ReplayRun {};

TEST_F(ReplayFuzz, MutatedReplaysPlayDivergeOrAreRefusedWithTheLine) {
    Record(2, 3, 4.0f);
    std::string original;
    {
        std::ifstream in(path, std::ios::binary);
        original.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(Lines(original).size(), 20u);
    replay::ReplayLimits limits;
    limits.sceneCount = scenes::kLevelCount + 1;
    std::mt19937 rng(27);
    int refused = 0, matched = 0, diverged = 0, cut = 0;
    for (int i = 0; i < 300; ++i) {
        const std::string text = Mutate(original, rng);
        SCOPED_TRACE("case " + std::to_string(i));
        ReplayScript script;
        std::string error;
        if (!ReplayScript::Parse(text, "fuzz.replay", script, error, limits)) {
            ++refused;
            EXPECT_EQ(error.rfind("replay fuzz.replay, line ", 0), 0u) << error;
            continue;
        }
        ExpectPlayable(script, limits);
        const bool wasCut = script.cut;
        auto player = Play(std::move(script));
        ASSERT_TRUE(player->Finished());
        if (player->Matched()) {
            ++(wasCut ? cut : matched);
        } else {
            ++diverged;
            EXPECT_NE(player->Report().find(" diverged at "), std::string::npos) << player->Report();
        }
    }
    // Every ending occurs, so the mutations neither all miss nor all break the file.
    EXPECT_GT(refused, 100);
    EXPECT_GT(matched, 0);
    EXPECT_GT(diverged, 0);
    EXPECT_GT(cut, 0);
}

}  // namespace
