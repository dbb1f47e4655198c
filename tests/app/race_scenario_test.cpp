// A level raced against three computer racers, headless, with the autoplay bot as the player: the
// racers are spawned ahead in their colours and set off with the player, swim the track, dodge or
// fall, the standings change and reach the HUD, and the level ends as usual. Without a count, the
// same level has no race at all.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <set>
#include <string>

#include "app/autoplay_bot.h"
#include "game_run.h"
#include "platform/ui/text.h"
#include "racers/kx_npc_controller.h"
#include "racers/race_standings.h"
#include "scenes/level_scene.h"
#include "ui/race_place_label.h"

namespace {

using game_test::GameRun;
using game_test::Outcome;

class RaceScenario : public GameRun {
  protected:
    void TearDown() override {
        scenes::SetRivalsForEveryLevel(std::nullopt);
        GameRun::TearDown();
    }
};

TEST_F(RaceScenario, ThreeRivalsRaceTheBotThroughALevelThatEndsAsUsual) {
    scenes::SetRivalsForEveryLevel(3);
    harness.SetSeed(2);
    harness.LoadScene(1);
    harness.Step(2);
    auto spawner = engine::FindObjectOfType<KxNpcController>();
    auto standings = engine::FindObjectOfType<RaceStandings>();
    auto place = engine::FindObjectOfType<RacePlaceLabel>(true);  // the HUD shows once the run starts
    ASSERT_TRUE(spawner && standings && place);
    ASSERT_EQ(spawner->Npcs().size(), 3u);

    struct Watch {
        float start = 0.0f, sideways = 0.0f, lowest = 0.0f;
        bool dodged = false;
    };
    Watch watch[3];
    std::set<engine::Rgba, bool (*)(engine::Rgba, engine::Rgba)> colours([](engine::Rgba a, engine::Rgba b) {
        return a.r != b.r ? a.r < b.r : a.g != b.g ? a.g < b.g : a.b < b.b;
    });
    for (int i = 0; i < 3; ++i) {
        const auto& npc = spawner->Npcs()[static_cast<size_t>(i)];
        watch[i].start = npc->GetPlayerRacePositionModel().InterpolationValue;
        watch[i].sideways = npc->RightPosition();
        EXPECT_GT(watch[i].start, 0.002f) << "spawned ahead of the player";
        colours.insert(npc->PlayerColor());
    }
    EXPECT_EQ(colours.size(), 3u);

    std::set<int> places;
    std::set<std::string> texts;
    app::AutoplayBot bot;
    const Outcome outcome = PlayOut(40.0f, [&] {
        bot.BeforeFrame();
        for (int i = 0; i < 3; ++i) {
            const auto& npc = spawner->Npcs()[static_cast<size_t>(i)];
            if (npc->RightPosition() != watch[i].sideways) watch[i].dodged = true;
            watch[i].lowest = std::min(watch[i].lowest, npc->_MovingObj->position().y);
        }
        if (standings->PlayerPlace() > 0) places.insert(standings->PlayerPlace());
        texts.insert(place->text->text);
    });
    EXPECT_EQ(outcome, Outcome::Won) << LogTail();

    int fellOrDodged = 0;
    for (int i = 0; i < 3; ++i) {
        const auto& npc = spawner->Npcs()[static_cast<size_t>(i)];
        EXPECT_GT(npc->GetPlayerRacePositionModel().InterpolationValue, watch[i].start + 0.2f)
            << "racer " << i + 1;
        if (watch[i].dodged || watch[i].lowest < -1.0f) ++fellOrDodged;
    }
    EXPECT_GE(fellOrDodged, 1);
    EXPECT_GE(places.size(), 2u) << "the player's place never changed";
    const std::regex shown("[1-4](st|nd|rd|th) / 4");
    int matching = 0;
    for (const std::string& t : texts) matching += std::regex_match(t, shown) ? 1 : 0;
    EXPECT_GE(matching, 2);
}

TEST_F(RaceScenario, WithoutACountTheLevelHasNoRace) {
    harness.LoadScene(1);
    harness.Step(2);
    auto spawner = engine::FindObjectOfType<KxNpcController>();
    ASSERT_TRUE(spawner);
    EXPECT_TRUE(spawner->Npcs().empty());
    EXPECT_FALSE(spawner->NpcPool());
    EXPECT_FALSE(engine::FindObjectOfType<RaceStandings>());
    EXPECT_FALSE(engine::FindObjectOfType<RacePlaceLabel>(true));
}

}  // namespace
