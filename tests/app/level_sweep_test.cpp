// Every level on each of 100 seeds, played from its title: a run left alone after PLAY loses it, and
// the autoplay bot wins it; on every level with an invert pick-up that has more of the track to steer
// after it, the bot also wins when it goes out of its way to take that pick-up. Split into one case
// per level, kind of run and block of seeds, so the cases spread over the test runner's jobs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "fish/modification_manager.h"
#include "game_run.h"
#include "scenes/level_layout.h"

namespace {

using game_test::GameRun;
using game_test::Outcome;

// Longest level: 700 units and its gaps at about 14 units a second (56 s), plus the start and the
// run-out.
constexpr float kLevelSeconds = 70.0f;

// The seeds every level is played on: a spread of 99, and one on which the bot once lost level 8.
const std::vector<uint64_t>& Seeds() {
    static const std::vector<uint64_t> seeds = [] {
        std::vector<uint64_t> s{506964458u};
        for (uint64_t i = 0; s.size() < 100; ++i) s.push_back(1 + i * 7919u);
        return s;
    }();
    return seeds;
}

// Idle: left alone after PLAY. Bot: the autoplay bot. InvertSeeker: the bot, valuing invert pick-ups
// above everything else a route can make.
enum class Player { Idle, Bot, InvertSeeker };

// True when the level has an invert pick-up with fish or gates in later slots, which the fish must
// steer round or onto after its steering flips.
bool SteersAfterAnInvert(int level) {
    const scenes::LevelLayout layout =
        scenes::LevelLayoutLoader::Load(scenes::LevelLayoutLoader::PathForLevel(level));
    int lastSlot = -1;
    for (const auto& fish : layout.fish) lastSlot = std::max(lastSlot, fish.place.slot);
    for (const auto& gate : layout.gates) lastSlot = std::max(lastSlot, gate.place.slot);
    for (const auto& pickup : layout.pickups)
        if (pickup.kind == ModifierType::invertControls && pickup.place.slot < lastSlot) return true;
    return false;
}

struct Sweep {
    int level;
    Player player;
    int block;  // which block of seeds
};

// A bot run plays a whole level, an idle one ends at its first fall or bite: bot runs go in smaller
// blocks so that no case holds up the others.
constexpr int BlocksFor(Player player) {
    return player == Player::Idle ? 1 : 4;
}

const char* PlayerName(Player player) {
    return player == Player::Idle ? "idle" : player == Player::Bot ? "bot" : "invert seeker";
}

void PrintTo(const Sweep& s, std::ostream* out) {
    *out << "level " << s.level << " " << PlayerName(s.player) << " block " << s.block;
}

std::vector<Sweep> AllSweeps() {
    std::vector<Sweep> sweeps;
    for (int level = 1; level <= scenes::kLevelCount; ++level)
        for (Player player : {Player::Idle, Player::Bot, Player::InvertSeeker}) {
            if (player == Player::InvertSeeker && !SteersAfterAnInvert(level)) continue;
            for (int block = 0; block < BlocksFor(player); ++block) sweeps.push_back({level, player, block});
        }
    return sweeps;
}

class LevelSweep : public GameRun, public ::testing::WithParamInterface<Sweep> {
  protected:
    // Plays the level from its title with a fresh engine and progress; the outcome, whether the
    // steering was inverted at some point, and where the fish ended for a failure message.
    Outcome Play(int level, uint64_t seed, Player player, bool& inverted, std::string& where) {
        harness.Reset();
        SetUp();
        harness.SetSeed(seed);
        harness.LoadScene(level);
        app::AutoplayBot bot;
        if (player == Player::InvertSeeker) bot.weights.invertPickup = 1000.0f;
        inverted = false;
        Outcome outcome;
        if (player != Player::Idle) {
            outcome = PlayOut(kLevelSeconds, [&] {
                bot.BeforeFrame();
                inverted =
                    inverted || (ModificationManager::Instance &&
                                 ModificationManager::Instance->modifier == ModifierType::invertControls);
            });
        } else {
            harness.Step(5);
            TapPlay();
            outcome = PlayOut(kLevelSeconds);
        }
        where = "z " + std::to_string(Body().position().z) + " x " + std::to_string(Body().position().x) +
                LogTail(6);
        return outcome;
    }
};

TEST_P(LevelSweep, EverySeed) {
    const Sweep sweep = GetParam();
    const Outcome wanted = sweep.player == Player::Idle ? Outcome::Lost : Outcome::Won;
    const std::vector<uint64_t>& seeds = Seeds();
    const size_t blocks = static_cast<size_t>(BlocksFor(sweep.player));
    const size_t begin = seeds.size() * static_cast<size_t>(sweep.block) / blocks;
    const size_t end = seeds.size() * static_cast<size_t>(sweep.block + 1) / blocks;
    for (size_t i = begin; i < end; ++i) {
        std::string where;
        bool inverted = false;
        const Outcome outcome = Play(sweep.level, seeds[i], sweep.player, inverted, where);
        EXPECT_EQ(outcome, wanted) << "level " << sweep.level << " seed " << seeds[i] << ": "
                                   << game_test::OutcomeName(outcome) << " at " << where;
        if (sweep.player == Player::InvertSeeker) {
            EXPECT_TRUE(inverted) << "level " << sweep.level << " seed " << seeds[i]
                                  << ": the invert pick-up was not taken";
        }
    }
}

std::string SweepName(const ::testing::TestParamInfo<Sweep>& info) {
    const Sweep& s = info.param;
    const char* kind = s.player == Player::Idle  ? "IdleLoses"
                       : s.player == Player::Bot ? "BotWins"
                                                 : "BotTakesInvertAndWins";
    return std::string(kind) + "Level" + std::to_string(s.level) +
           (BlocksFor(s.player) > 1 ? "Seeds" + std::to_string(s.block) : "");
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSweep, ::testing::ValuesIn(AllSweeps()), SweepName);

}  // namespace
