// Every level, played from its title: the autoplay bot wins it for each of a few fixed seeds, and a
// run with no input after PLAY loses it.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/autoplay_bot.h"
#include "game_run.h"

namespace {

using game_test::GameRun;
using game_test::Outcome;

// Longest level: 300 units at 14 units a second, plus the start and the run-out.
constexpr float kLevelSeconds = 40.0f;

// Every level with each of the seeds.
const auto kLevelsAndSeeds =
    ::testing::Combine(::testing::Range(1, scenes::kLevelCount + 1), ::testing::Values(1, 2, 3));
std::string LevelAndSeedName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
    return "Level" + std::to_string(std::get<0>(info.param)) + "Seed" +
           std::to_string(std::get<1>(info.param));
}

class AutoplayLevel : public GameRun, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(AutoplayLevel, BotWins) {
    const auto [level, seed] = GetParam();
    harness.SetSeed(static_cast<uint64_t>(seed));
    harness.LoadScene(level);
    app::AutoplayBot bot;
    const Outcome outcome = PlayOut(kLevelSeconds, [&bot] { bot.BeforeFrame(); });
    EXPECT_EQ(outcome, Outcome::Won) << "level " << level << " seed " << seed << ": "
                                     << game_test::OutcomeName(outcome) << " at z " << Body().position().z
                                     << " y " << Body().position().y << LogTail();
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayLevel, kLevelsAndSeeds, LevelAndSeedName);

class IdleLevel : public GameRun, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(IdleLevel, NoInputAfterPlayLoses) {
    const auto [level, seed] = GetParam();
    harness.SetSeed(static_cast<uint64_t>(seed));
    harness.LoadScene(level);
    harness.Step(5);
    TapPlay();
    ASSERT_TRUE(Menu().play);
    const Outcome outcome = PlayOut(kLevelSeconds);
    EXPECT_EQ(outcome, Outcome::Lost)
        << "level " << level << " seed " << seed << ": " << game_test::OutcomeName(outcome) << " at z "
        << Body().position().z << " y " << Body().position().y << LogTail();
}

INSTANTIATE_TEST_SUITE_P(Levels, IdleLevel, kLevelsAndSeeds, LevelAndSeedName);

// After a lost run the bot does not wait on the lose panel for ever: it taps TRY AGAIN, the level
// opens again at its title, and the bot starts the new run.
TEST_F(GameRun, BotTriesAgainAfterALoss) {
    harness.SetSeed(1);
    harness.LoadScene(1);
    harness.Step(5);
    TapPlay();
    ASSERT_EQ(PlayOut(kLevelSeconds), Outcome::Lost);
    const UIManager* lostRun = &Menu();
    app::AutoplayBot bot;
    const bool playingAgain = RunUntil(
        [lostRun] { return UIManager::instance.Raw() != lostRun && Menu().play && !LosePanelShown(); }, 5.0f,
        [&bot] { bot.BeforeFrame(); });
    EXPECT_TRUE(playingAgain) << LogTail();
    EXPECT_EQ(SceneIndex(), 1);
}

}  // namespace
