// The player model plays as a person: it gets through a wall of larger fish by the one way through,
// which it can only know from what the camera shows; its thumb never slides faster than its skill
// allows; and it answers the run's start no sooner than its reaction time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "app/player_model.h"
#include "config/game_config.h"
#include "game_run.h"
#include "platform/core/time.h"
#include "platform/ui/screen.h"
#include "scenes/level_scene.h"

namespace {

using game_test::GameRun;
using game_test::Outcome;

// A track without gaps: food to either side, then two walls of sharks, each with one way through
// on an opposite side.
scenes::LevelLayout TwoWalls() {
    scenes::LevelLayout layout;
    layout.name = "Two walls";
    for (int slot = 2; slot <= 9; ++slot)
        layout.fish.push_back({FishKind::nemo, {slot, slot % 2 ? -1.2f : 1.2f, 0.0f}});
    for (float x : {-1.8f, -0.3f}) layout.fish.push_back({FishKind::shark, {4, x, 0.0f}});
    for (float x : {0.3f, 1.8f}) layout.fish.push_back({FishKind::shark, {7, x, 0.0f}});
    return layout;
}

class PlayerModelRun : public GameRun, public ::testing::WithParamInterface<app::Skill> {
  protected:
    void LoadTwoWalls(uint64_t seed) {
        harness.Reset();
        SetUp();
        harness.SetSeed(seed);
        auto config = std::make_shared<GameConfig>(*scenes::SharedConfig());
        config->PlatformLengths[1] = 120.0f;  // short: the run ends well before its health does
        config->MinMidPlatformsToSpawn = 100;
        config->MaxMidPlatformsToSpawn = 101;
        harness.RegisterScene(1, "Two walls", [config] {
            scenes::BuildLevelScene(1, scenes::LevelSceneOverrides{config, TwoWalls(), std::nullopt});
        });
        harness.LoadScene(1);
    }
};

TEST_P(PlayerModelRun, FindsTheWayThroughAtItsOwnPace) {
    const app::PlayerSkill skill = app::SkillSettings(GetParam());
    for (uint64_t seed : {1u, 2u, 3u}) {
        LoadTwoWalls(seed);
        app::PlayerModel model(GetParam(), seed);
        float playing = -1.0f, firstMove = -1.0f;
        engine::Vec2 last{};
        bool wasTouching = false;
        const float most = skill.thumbWidthsPerSecond * static_cast<float>(engine::Screen::width()) * kFrame;
        const Outcome outcome = PlayOut(40.0f, [&] {
            model.BeforeFrame();
            if (Menu().play && playing < 0.0f) playing = engine::Time::time();
            if (model.touching() && wasTouching) {
                const float moved = std::fabs(model.finger().x - last.x);
                EXPECT_LE(moved, most + 0.01f) << "seed " << seed;
                if (moved > 0.0f && firstMove < 0.0f) firstMove = engine::Time::time();
            }
            wasTouching = model.touching();
            last = model.finger();
        });
        EXPECT_EQ(outcome, Outcome::Won) << "seed " << seed << " at x " << Body().position().x << " z "
                                         << Body().position().z << LogTail();
        ASSERT_GE(firstMove, 0.0f) << "the thumb never moved";
        EXPECT_GE(firstMove - playing, skill.reactionSeconds - 3.0f * skill.reactionSpread - 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Skills, PlayerModelRun, ::testing::Values(app::Skill::Casual, app::Skill::Skilled),
                         [](const auto& info) { return std::string(app::SkillName(info.param)); });

}  // namespace
