// Every level, played from its title: the autoplay bot wins it for each of a few fixed seeds, and a
// run with no input after PLAY loses it, even where no gap would stop it. After a lost run the bot
// starts the level again.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "app/autoplay_bot.h"
#include "config/game_config.h"
#include "fish/fish_setup.h"
#include "fish/interaction_controller.h"
#include "game_run.h"
#include "platform/core/objects.h"
#include "scenes/level_scene.h"

namespace {

using game_test::GameRun;
using game_test::Outcome;

// Longest level: 700 units and its gaps at about 14 units a second (56 s), plus the start and the
// run-out.
constexpr float kLevelSeconds = 70.0f;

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

// Loads `level` built with every gap bridged by one connector under the centre line, and with
// `layout` in place of the level's own when one is given.
void LoadBridged(engine::Harness& harness, int level, const std::string& name,
                 const std::optional<scenes::LevelLayout>& layout) {
    auto bridged = std::make_shared<GameConfig>(*scenes::SharedConfig());
    bridged->ConnectorXRange = {0.0f, 0.0f};
    bridged->DualConnectorProbability = 0.0f;
    harness.RegisterScene(level, name, [level, bridged, layout] {
        scenes::BuildLevelScene(level, scenes::LevelSceneOverrides{bridged, layout, std::nullopt});
    });
    harness.LoadScene(level);
}

// The bot taps PLAY on the title, and a few frames into the run it plans its route.
class BotRun : public GameRun {
  protected:
    bool StartRun(app::AutoplayBot& bot) {
        if (!RunUntil([] { return Menu().play; }, 5.0f, [&bot] { bot.BeforeFrame(); })) return false;
        harness.Step(3);
        bot.BeforeFrame();
        return true;
    }
};

// Gaps alone do not make a level need steering: with every gap bridged under the centre line, a run
// left alone still loses, to a fish or a gate in its way, whatever the track's layout.
class CentreLineLevel : public GameRun, public ::testing::WithParamInterface<int> {};

TEST_P(CentreLineLevel, RunLeftAloneIsStopped) {
    const int level = GetParam();
    LoadBridged(harness, level, "Bridged", std::nullopt);
    harness.Step(5);
    TapPlay();
    ASSERT_EQ(PlayOut(kLevelSeconds), Outcome::Lost) << "level " << level << LogTail(6);
    const auto fish = engine::FindObjectOfType<InteractionController>();
    ASSERT_TRUE(fish);
    EXPECT_NE(fish->lossReason(), LossReason::Fell) << "level " << level << " at z " << Body().position().z;
}

INSTANTIATE_TEST_SUITE_P(Levels, CentreLineLevel, ::testing::Range(1, scenes::kLevelCount + 1));

// The bot plans its route once a run starts, but not blindly: it heads round a larger fish in its
// way, and when that fish is gone before the bot meets it, straight on again. Every gap is bridged
// on the centre line, so the centre is the best route once the fish is gone.
TEST_F(BotRun, BotReplansWhenAFishAheadIsGone) {
    scenes::LevelLayout layout;
    layout.name = "OneFish";
    layout.fish.push_back({FishKind::slam, {1, 0.0f, 0.0f}});
    // Food on the centre line further on, so a long track does not starve the fish.
    for (int slot = 3; slot < 40; ++slot) layout.fish.push_back({FishKind::nemo, {slot, 0.0f, 0.0f}});
    LoadBridged(harness, 1, layout.name, layout);
    app::AutoplayBot bot;
    const auto step = [&bot] { bot.BeforeFrame(); };
    ASSERT_TRUE(StartRun(bot));
    EXPECT_GT(std::fabs(bot.target()), 1.0f) << "heads round the fish";

    auto fish = engine::FindObjectOfType<FishSetup>();
    ASSERT_TRUE(fish);
    ASSERT_GT(fish->transform().position().z - Body().position().z, 5.0f);
    engine::Destroy(fish->gameObject());
    harness.Step();
    bot.BeforeFrame();
    EXPECT_NEAR(bot.target(), 0.0f, 0.01f) << "straight on once it is gone";
    EXPECT_EQ(PlayOut(kLevelSeconds, step), Outcome::Won);
}

// Something gone further ahead changes the way round what is still there. A larger fish on the
// centre line, a second one just beyond it on the right and, behind that, a small fish to eat: while
// the second one stands, the bot passes the first on the left; once the second is gone, on the right,
// towards the small fish.
TEST_F(BotRun, BotReplansTheWayRoundWhatIsLeft) {
    scenes::LevelLayout layout;
    layout.name = "BlockedMeal";
    layout.fish.push_back({FishKind::slam, {1, 0.0f, 0.0f}});
    layout.fish.push_back({FishKind::slam, {1, 1.3f, 2.0f}});
    layout.fish.push_back({FishKind::nemo, {1, 1.3f, 3.0f}});
    LoadBridged(harness, 1, layout.name, layout);
    app::AutoplayBot bot;
    ASSERT_TRUE(StartRun(bot));
    EXPECT_LT(bot.target(), -1.0f) << "left of the first fish while the way on the right is blocked";

    engine::GameObject* blocker = nullptr;
    for (const auto& object : engine::Engine::ActiveScene().objects()) {
        const FishSetup* setup = object->GetComponentPtr<FishSetup>();
        if (setup && setup->fishKind == FishKind::slam && object->transform().position().x > 1.0f)
            blocker = object.get();
    }
    ASSERT_TRUE(blocker);
    ASSERT_GT(blocker->transform().position().z - Body().position().z, 5.0f);
    engine::Destroy(*blocker);
    harness.Step();
    bot.BeforeFrame();
    EXPECT_GT(bot.target(), 1.0f) << "right of the first fish once the way there is open";
}

// A bot that loses a run taps TRY AGAIN, and on the level's title again taps PLAY and steers: here on
// a track that no route survives, a wall of larger fish across it.
TEST_F(GameRun, BotPlaysOnAfterItLost) {
    scenes::LevelLayout wall;
    wall.name = "Wall";
    for (float x = -2.4f; x <= 2.41f; x += 0.6f) wall.fish.push_back({FishKind::slam, {2, x, 0.0f}});
    harness.RegisterScene(1, "Wall", [wall] {
        scenes::BuildLevelScene(1, scenes::LevelSceneOverrides{nullptr, wall, std::nullopt});
    });
    harness.SetSeed(1);
    harness.LoadScene(1);
    app::AutoplayBot bot;
    const auto step = [&bot] { bot.BeforeFrame(); };
    ASSERT_TRUE(RunUntil([] { return Menu().play; }, 5.0f, step)) << "the bot never started the run";
    ASSERT_EQ(PlayOut(kLevelSeconds, step), Outcome::Lost);
    const UIManager* lostRun = &Menu();
    for (int run = 2; run <= 3; ++run) {
        const bool playing = RunUntil(
            [lostRun] { return UIManager::instance.Raw() != lostRun && Menu().play && !LosePanelShown(); },
            10.0f, step);
        ASSERT_TRUE(playing) << "run " << run << " never started" << LogTail();
        EXPECT_EQ(PlayOut(kLevelSeconds, step), Outcome::Lost) << "run " << run;
        lostRun = &Menu();
    }
}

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
