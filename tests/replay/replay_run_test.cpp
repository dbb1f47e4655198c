// Recorded runs of the whole game, in the process: the bot's run of every level, and one that wins
// level 1 and goes on into level 2, replay to the same hashes; a tuning value changed during the
// playback makes it stop at the first checkpoint after the change, naming the part it moved; a run
// raced against computer racers replays with them; a recording cut short plays up to its last
// checkpoint.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "config/game_config.h"
#include "platform/core/time.h"
#include "replay_run_fixture.h"
#include "scenes/level_scene.h"

namespace {

using replay::ReplayEvent;
using replay::ReplayScript;
using replay_test::ReplayRun;

TEST_F(ReplayRun, EveryLevelReplaysToTheRecordedHash) {
    for (int level = 1; level <= scenes::kLevelCount; ++level) {
        const replay::ReplayCheckpoint recorded = Record(level, static_cast<uint64_t>(level), 4.0f);
        auto player = Play();
        EXPECT_TRUE(player->Matched()) << "level " << level << ": " << player->Report();
        EXPECT_EQ(player->finalHash(), recorded.hash) << "level " << level;
    }
}

TEST_F(ReplayRun, ARunThatMovesOnToTheNextLevelReplays) {
    // Level 1 is won within 28 s; the reward panel moves on to level 2 three seconds after it shows.
    Record(1, 4, 40.0f);
    ASSERT_EQ(SceneIndex(), 2) << "the bot's run did not reach level 2" << LogTail();
    auto player = Play();
    EXPECT_TRUE(player->Matched()) << player->Report();
    EXPECT_EQ(SceneIndex(), 2);
}

// A recording killed part way plays back up to its last checkpoint, matches there, and says it was
// cut; the frames after that checkpoint are not played.
TEST_F(ReplayRun, ACutRecordingPlaysUpToItsLastCheckpoint) {
    Record(3, 7, 3.5f);
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t lastCheckpoint = text.rfind("\nc ") + 1;
    ASSERT_NE(lastCheckpoint, 0u);
    const size_t cutAt = text.find('\n', lastCheckpoint) + 9;  // inside the line after it
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text.substr(0, cutAt);
    auto player = Play();
    EXPECT_TRUE(player->Matched()) << player->Report();
    EXPECT_TRUE(player->Cut());
    EXPECT_EQ(engine::Time::timeUs() / 1000000, 3);  // the last checkpoint: second 3 of the 3.5 recorded
    EXPECT_NE(player->Report().find("was cut short at line"), std::string::npos) << player->Report();
    EXPECT_NE(player->Report().find("played up to its last checkpoint (second 3)"), std::string::npos)
        << player->Report();
}

TEST_F(ReplayRun, ARunAgainstRivalsReplaysWithThem) {
    const replay::ReplayCheckpoint recorded = Record(1, 5, 3.0f, 3);
    const replay::ReplayCheckpoint alone = Record(1, 5, 3.0f);
    ASSERT_NE(recorded.hash, alone.hash) << "the rivals left no trace in the state";
    Record(1, 5, 3.0f, 3);
    auto player = Play();
    EXPECT_EQ(player->header().rivals, 3);
    EXPECT_TRUE(player->Matched()) << player->Report();
    EXPECT_EQ(player->finalHash(), recorded.hash);
}

TEST_F(ReplayRun, AChangedTuningValueFailsAtTheCheckpointAfterIt) {
    Record(1, 2, 6.0f);
    ReplayScript script;
    std::string error;
    ASSERT_TRUE(ReplayScript::Load(path.string(), script, error)) << error;
    // From frame 180 on, drags steer half as far again. The first drag after it that moves the
    // pointer is where the runs part; the first checkpoint at or after that frame must report it.
    constexpr int kChangeFrame = 180;
    int firstDrag = 0;
    engine::Vec2 last;
    int frame = 1;  // the first frame of each run, where its events arrived
    for (size_t f = 0; f < script.frames.size() && !firstDrag; frame += script.frames[f++].count)
        for (uint32_t i = 0; i < script.frames[f].eventCount; ++i) {
            const ReplayEvent& e = script.events[script.frames[f].firstEvent + i];
            if (e.kind == ReplayEvent::Kind::PointerMove && frame >= kChangeFrame && e.position.x != last.x) {
                firstDrag = frame;
                break;
            }
            last = e.position;
        }
    ASSERT_GT(firstDrag, 0) << "the bot did not steer after frame " << kChangeFrame;
    const replay::ReplayCheckpoint* expected = nullptr;
    for (const auto& c : script.checkpoints)
        if (c.frame >= firstDrag) {
            expected = &c;
            break;
        }
    ASSERT_TRUE(expected) << "no checkpoint after the drag at frame " << firstDrag;

    auto config = scenes::SharedConfig();
    const float dragSpeed = config->PlayerDragSpeed;
    auto player = Play([&](int frame) {
        if (frame == kChangeFrame) config->PlayerDragSpeed = dragSpeed * 1.5f;
    });
    config->PlayerDragSpeed = dragSpeed;

    EXPECT_FALSE(player->Matched());
    const std::string where = "diverged at frame " + std::to_string(expected->frame) + ", second " +
                              std::to_string(expected->second) + ":";
    EXPECT_NE(player->Report().find(where), std::string::npos) << "expected \"" << where << "\" in\n"
                                                               << player->Report();
    EXPECT_NE(player->Report().find("offset"), std::string::npos) << player->Report();
    EXPECT_EQ(player->Report().find("settings"), std::string::npos) << player->Report();
    EXPECT_NE(player->Report().find("tools/record-corpus.sh"), std::string::npos) << player->Report();
}

}  // namespace
