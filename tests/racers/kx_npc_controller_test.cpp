// The spawner: its pool, the racers' gaps along the path, the colour bag, the standings channels
// and loads that reuse the last generated path; then the standings ranked each step, down to the
// player's place on the HUD.
#include "racers/kx_npc_controller.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "npc_rig.h"
#include "platform/random/random.h"
#include "racers/kx_player_controller.h"
#include "racers/race_standings.h"
#include "support/engine_fixture.h"
#include "ui/race_place_label.h"

using namespace engine;
using Kelvo::Events::EventManager;
using npc_rig::TestNpc;

namespace {

// Takes a spawner through load, start and unload on a straight path, reading back the racers it
// drew from its pool, then adds a player, the standings and a label to follow one ranking through
// to its text. Spawner() hands over an initialised spawner, and each test makes the loads itself.
// Standings travel over the hub's events, so the tests fire the same events to query or push them.
// This ordering lets a std::set hold colours: they compare channel by channel, and two count as
// one element when all four channels match.
struct RgbaLess {
    bool operator()(Rgba a, Rgba b) const {
        return std::tie(a.r, a.g, a.b, a.a) < std::tie(b.r, b.g, b.b, b.a);
    }
};

class SpawnerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The path is 500 long and the tuning's gap is 10, so each racer starts 10 / 500 = 0.02 of
        // the path beyond the one before.
        racer_rig::StraightPathOnHub(500.0f);
        scene = racer_rig::BuildSceneParts();
        // The answer lives in a static that outlasts a test, so it is set back to 0 here.
        npc_rig::AnswerPlayerProgress(0.0f);
        racer_rig::Ground(-10.0f, 600.0f);
    }
    Ref<KxNpcController> Spawner() {
        ConstructionScope scope;
        auto holder = GameObject::Create("Npcs");
        auto spawner = holder->AddComponent<KxNpcController>();
        spawner->_configs = cfg;
        // Local copies for the prefab's factory to capture by value: it shares the tuning and
        // holds no reference to the fixture.
        const std::shared_ptr<GameConfig> tuning = cfg;
        const racer_rig::SceneParts parts = scene;
        spawner->_npcObj = MakePrefab("Npc", [tuning, parts] {
            return npc_rig::BuildNpc(tuning, parts).racer->gameObject().SelfRef();
        });
        spawner->_container = &holder->transform();
        spawner->Initialize();
        return spawner;
    }
    // Ids start at 1 and the list at 0, so id 3 reads entry 2; an id outside the load makes at()
    // throw. The cast holds because the prefab builds a TestNpc. Entries can be null after an
    // unload, so ask only for racers that are loaded.
    static TestNpc& Npc(const KxNpcController& spawner, int id) {
        return static_cast<TestNpc&>(*spawner.Npcs().at(static_cast<size_t>(id - 1)));
    }

    std::shared_ptr<GameConfig> cfg = npc_rig::Tuning();
    racer_rig::SceneParts scene;
};

TEST_F(SpawnerTest, ThePoolStartsWithFiveAndKeepsAtMostFifteen) {
    auto spawner = Spawner();
    EXPECT_EQ(spawner->NpcPool()->IdleCount(), 5);
    spawner->LoadGame(true, 17);
    EXPECT_EQ(spawner->Npcs().size(), 17u);
    EXPECT_EQ(spawner->NpcPool()->IdleCount(), 0);
    spawner->UnloadGame();
    // Seventeen come back and fifteen are kept, so two entries of the list may no longer name a
    // living racer; hence the null check in the loop below.
    EXPECT_EQ(spawner->NpcPool()->IdleCount(), 15);
    EXPECT_EQ(spawner->Npcs().size(), 17u);  // named until the next load
    for (const auto& npc : spawner->Npcs())
        if (npc) {
            EXPECT_FALSE(npc->gameObject().activeSelf());
        }
}

TEST_F(SpawnerTest, RacersStartOneSummedGapApartAndAnEmptyLoadClearsTheList) {
    auto spawner = Spawner();
    spawner->LoadGame(true, 3);  // gaps of 10 on a path of 500
    EXPECT_FLOAT_EQ(spawner->SpawnGap.MinValue, 0.02f);
    EXPECT_FLOAT_EQ(spawner->SpawnGap.MaxValue, 0.02f);
    const float expected[] = {0.02f, 0.04f, 0.06f};
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(Npc(*spawner, id).id(), id);
        EXPECT_FLOAT_EQ(Npc(*spawner, id).progress(), expected[id - 1]);
        EXPECT_TRUE(Npc(*spawner, id).stopped());
    }
    spawner->StartGame();
    Frames(1);
    EXPECT_FALSE(Npc(*spawner, 2).stopped());

    spawner->UnloadGame();
    spawner->LoadGame(true, 0);
    EXPECT_TRUE(spawner->Npcs().empty());
    // Starting with an empty list has to be harmless; returning from the call is the whole check.
    spawner->StartGame();
}

TEST_F(SpawnerTest, ColoursAreDealtWithoutRepeatsFromABagThatCarriesOverToTheNextLoad) {
    auto spawner = Spawner();
    spawner->LoadGame(true, 4);
    std::set<Rgba, RgbaLess> firstThree;
    for (int id = 1; id <= 3; ++id) firstThree.insert(Npc(*spawner, id).PlayerColor());
    const std::set<Rgba, RgbaLess> all(cfg->NpcColors.begin(), cfg->NpcColors.end());
    EXPECT_EQ(firstThree, all);
    // The three colours are used up, so the fourth racer forces a refill of three and takes one.
    // Two remain, neither of them this colour, which is why the next load cannot deal it again.
    const Rgba fourth = Npc(*spawner, 4).PlayerColor();
    EXPECT_EQ(firstThree.count(fourth), 1u);

    spawner->UnloadGame();
    spawner->LoadGame(true, 1);  // from the two colours the refill left
    EXPECT_NE(Npc(*spawner, 1).PlayerColor(), fourth);
}

TEST_F(SpawnerTest, TheStandingsQueryRefillsTheSpawnersOwnListWithoutThePlayer) {
    auto spawner = Spawner();
    spawner->LoadGame(true, 2);
    const NpcRacePositionsModel first = EventManager::DoFireGetNpcRacePositionsModelEvent();
    ASSERT_TRUE(first.RaceModels);
    ASSERT_EQ(first.RaceModels->size(), 2u);
    EXPECT_EQ((*first.RaceModels)[0], (PlayerRacePositionModel{1, 0.02f, 0}));
    EXPECT_EQ((*first.RaceModels)[1].PlayerId, 2);

    Npc(*spawner, 1).SetProgress(0.5f);
    const NpcRacePositionsModel second = EventManager::DoFireGetNpcRacePositionsModelEvent();
    // Both answers share one vector, so a caller that keeps the first sees its values change with
    // the next query.
    EXPECT_EQ(second.RaceModels.get(), first.RaceModels.get());
    EXPECT_EQ((*first.RaceModels)[0].InterpolationValue, 0.5f);
}

TEST_F(SpawnerTest, PushedStandingsReachTheRacerOfEachIdAndSkipThePlayer) {
    auto spawner = Spawner();
    spawner->LoadGame(true, 2);
    auto records = std::make_shared<std::vector<PlayerRacePositionModel>>(
        std::vector<PlayerRacePositionModel>{{0, 0.3f, 1}, {2, 0.2f, 2}, {1, 0.1f, 3}});
    // The records stand in order of place, not of id: racer 1 must get entry 2 and racer 2 entry
    // 1, which delivery by index would get wrong.
    EventManager::DoFireSetNpcRacePositionsModelEvent(NpcRacePositionsModel{records});
    ASSERT_EQ(Npc(*spawner, 1).received.size(), 1u);
    EXPECT_EQ(Npc(*spawner, 1).received[0], (*records)[2]);
    ASSERT_EQ(Npc(*spawner, 2).received.size(), 1u);
    EXPECT_EQ(Npc(*spawner, 2).received[0], (*records)[1]);
}

TEST_F(SpawnerTest, ALoadWithoutANewLevelKeepsTheLastGapsAndPath) {
    auto spawner = Spawner();
    spawner->LoadGame(true, 2);
    spawner->UnloadGame();
    racer_rig::AnswerOnHub({{0, 0}, {1000, 0}}, 1000.0f);  // a new path along x, twice as long
    spawner->LoadGame(false, 2);
    EXPECT_FLOAT_EQ(spawner->SpawnGap.MaxValue, 0.02f);
    // Racer 2 sits two old gaps along the old path, 0.04 x 500 = 20 on z. Its random sideways
    // offset lies along x there and does not disturb the check.
    EXPECT_NEAR(Npc(*spawner, 2).gameObject().transform().Find("MovingBody")->position().z, 20.0f, 1e-3f);
}

TEST(RaceStandingsRank, FurthestFirstAndEqualProgressByLowerId) {
    // Racer 2 is listed before 0 with the same progress, so a sort that merely kept the order of
    // equals would fail.
    std::vector<PlayerRacePositionModel> records{{2, 0.5f, 0}, {0, 0.5f, 0}, {1, 0.7f, 0}, {3, 0.1f, 0}};
    RaceStandings::Rank(records);
    const std::vector<PlayerRacePositionModel> expected{
        {1, 0.7f, 1}, {0, 0.5f, 2}, {2, 0.5f, 3}, {3, 0.1f, 4}};
    EXPECT_EQ(records, expected);
}

TEST(RacePlaceLabelText, OrdinalPlaceOverEveryone) {
    struct Case {
        int place;
        const char* text;
    };
    // Place 0, the value a record has before any ranking, gives no text; 11 to 13 take "th"
    // although they end in 1, 2 and 3.
    for (Case c :
         {Case{0, ""}, Case{1, "1st / 16"}, Case{2, "2nd / 16"}, Case{3, "3rd / 16"}, Case{4, "4th / 16"},
          Case{11, "11th / 16"}, Case{12, "12th / 16"}, Case{13, "13th / 16"}, Case{16, "16th / 16"}}) {
        EXPECT_EQ(RacePlaceLabel::PlaceText(c.place, 16), c.text);
    }
}

class OpenPlayer : public KxPlayerController {
  public:
    void SetProgress(float v) { _InterpolationValue = v; }
};

TEST_F(SpawnerTest, EveryStepRanksEveryoneAndThePlayersPlaceReachesTheHud) {
    auto spawner = Spawner();
    auto rig = racer_rig::BuildRacer<OpenPlayer>(cfg, scene);
    rig.racer->_headCollider = rig.head;
    rig.racer->_scaleObj = rig.visuals;
    rig.racer->Initialize();
    rig.racer->LoadGame(true);
    spawner->LoadGame(true, 3);  // at 0.02, 0.04 and 0.06; the player at 0.002
    Ref<RacePlaceLabel> label;
    Ref<RaceStandings> standings;
    {
        ConstructionScope scope;
        auto hud = GameObject::Create("Hud");
        standings = hud->AddComponent<RaceStandings>();
        standings->_playerController = rig.racer;
        label = hud->AddComponent<RacePlaceLabel>();
        label->text = hud->AddComponent<Text>();
        label->racers = 4;
    }
    // Nobody has been started, so the progress values hold still while the standings rank them.
    // Racer 3 leads and racer 1 is third, hence place 4 - id, with the player last.
    Frames(1);
    EXPECT_EQ(standings->PlayerPlace(), 4);
    EXPECT_EQ(label->text->text, "4th / 4");
    for (int id = 1; id <= 3; ++id) {
        ASSERT_FALSE(Npc(*spawner, id).received.empty());
        EXPECT_EQ(Npc(*spawner, id).received.back().PlayerId, id);
        EXPECT_EQ(Npc(*spawner, id).received.back().PlayerRacePosition, 4 - id);
    }

    rig.racer->SetProgress(0.05f);  // between racers 2 and 3
    Frames(1);
    EXPECT_EQ(label->text->text, "2nd / 4");
    EXPECT_EQ(Npc(*spawner, 2).received.back().PlayerRacePosition, 3);
    EXPECT_EQ(rig.racer->GetPlayerRacePositionModel().PlayerRacePosition, 2);
}

}  // namespace
