/*
 * Checks how KxPlatformController turns a level length and the config's ranges into platforms,
 * connectors, a published path and a place for the final platform. Tests adjust the config, call
 * Initialize once to make the pools, then LoadGame, with UnloadGame before any further layout.
 * Results are read from two sides: the active pieces in the pool containers, and the path and
 * length that the shared KxLevelController returns through EventManager. Ranges without spread
 * make a layout exact; for random ones, a small model in the test repeats the draws from the same
 * seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "config/game_config.h"
#include "kit/events/event_manager.h"
#include "platform/core/objects.h"
#include "platform/random/random.h"
#include "support/engine_fixture.h"
#include "track/kx_level_controller.h"
#include "track/kx_platform_controller.h"

using namespace engine;
using Kelvo::Events::EventManager;

namespace {

// Equality is exact on each float, so expected values have to come out with the same rounding as
// the track's own.
struct Piece {
    Vec3 position;  // local, relative to the pool's container
    Vec3 scale;
    bool operator==(const Piece&) const = default;
};

// GoogleTest prints mismatched pieces through this operator; without it a failure would show raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Piece& p) {
    return os << "(" << p.position.x << ", " << p.position.y << ", " << p.position.z << ") scale ("
              << p.scale.x << ", " << p.scale.y << ", " << p.scale.z << ")";
}

// The lambda keeps the pointer, not the text, so the name must outlive the prefab, as a string
// literal does.
PrefabRef PieceTemplate(const char* name) {
    return MakePrefab(name, [name] { return GameObject::Create(name); });
}

// The pool containers are children of root, indexed by pool id. The track shares the config
// object, so a test can change settings between loads without handing them over again.
class TrackTest : public EngineTest {
  protected:
    void SetUp() override {
        // Comes first because it resets the engine; the objects below belong to the clean one.
        EngineTest::SetUp();
        // Made once and kept in a static, so the whole suite publishes to and reads from the same
        // controller.
        if (!levelController) levelController = KxLevelController::Create();
        config = std::make_shared<GameConfig>();
        config->SinglePlatformLength = 10.0f;
        // The upper bound is exclusive, so 3 and 4 always draw 3, which gives a start, two middle
        // platforms and an end.
        config->MinMidPlatformsToSpawn = 3;
        config->MaxMidPlatformsToSpawn = 4;
        config->GapInPlatformRange = {25.0f, 25.0f};
        config->ConnectorXRange = {0.0f, 0.0f};
        config->DualConnectorProbability = 0.0f;

        root = GameObject::Create("Pools");
        finalPlatform = GameObject::Create("Final");
        auto holder = GameObject::Create("Track");
        track = holder->AddComponent<KxPlatformController>();
        track->_configs = config;
        track->_finalPlatform = finalPlatform;
        track->_startPlatform = PieceTemplate("Start");
        track->_endPlatform = PieceTemplate("End");
        track->_midPlatform = PieceTemplate("Mid");
        track->_connectors = PieceTemplate("Connector");
        track->_poolContainer = root;
    }

    // The pieces out of one pool, ordered along the track (then from left to right).
    std::vector<Piece> Pieces(int id) const {
        std::vector<Piece> out;
        for (Transform* t : root->transform().GetChild(id).children())
            if (t->gameObject().activeSelf()) out.push_back({t->localPosition(), t->localScale()});
        SortAlongTrack(out);
        return out;
    }
    // Two connectors bridging one gap share the same z; x then puts the left one first, which the
    // tests on pairs rely on.
    static void SortAlongTrack(std::vector<Piece>& pieces) {
        std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
            return a.position.z != b.position.z ? a.position.z < b.position.z : a.position.x < b.position.x;
        });
    }
    std::vector<float> Zs(int id) const {
        std::vector<float> out;
        for (const Piece& p : Pieces(id)) out.push_back(p.position.z);
        return out;
    }
    // Returns a copy, because the hub hands out the producer's own list.
    static std::vector<Vec2> PublishedPath() {
        return *EventManager::DoFireGetCurrentPlatformDataEvent().Path;
    }

    static std::shared_ptr<KxLevelController> levelController;
    std::shared_ptr<GameConfig> config;
    Ref<GameObject> root, finalPlatform;
    Ref<KxPlatformController> track;
};
std::shared_ptr<KxLevelController> TrackTest::levelController;

void ExpectPath(const std::vector<Vec2>& path, const std::vector<float>& ys) {
    // A size mismatch returns from this helper before the loop can index past the end of ys or
    // path; the calling test carries on.
    ASSERT_EQ(path.size(), ys.size());
    for (size_t i = 0; i < ys.size(); ++i) {
        EXPECT_EQ(path[i].x, 0.0f) << i;
        EXPECT_FLOAT_EQ(path[i].y, ys[i]) << i;
    }
}

}  // namespace

// Slot length 10, length 50, runs of 3, one gap of 25: pieces at their centres relative to their
// containers (the pools' root is moved to show it), the final platform in world space.
TEST_F(TrackTest, WorkedLayout) {
    root->transform().SetPosition({5, 0, 0});
    auto level = GameObject::Create("Level");
    level->transform().SetPosition({3, 1, 7});
    level->transform().SetEulerAngles({0, 90, 0});
    // With false the local values are kept, so the moved and turned parent displaces the final
    // platform. The checks at the end then pass only if LoadGame sets its world position and
    // rotation.
    finalPlatform->transform().SetParent(&level->transform(), false);
    track->Initialize();
    track->LoadGame(true, 50.0f);

    // Five slots: a start at 0, middles at 10 and 20, an end at 30. The gap of 25 runs from centre
    // to centre, so the next start is at 55, and with no slots left that run stops at one
    // platform.
    EXPECT_EQ(Zs(KxPlatformController::kStartPlatform), (std::vector<float>{0, 55}));
    EXPECT_EQ(Zs(KxPlatformController::kMidPlatform), (std::vector<float>{10, 20}));
    EXPECT_EQ(Zs(KxPlatformController::kEndPlatform), (std::vector<float>{30}));
    // The connector's centre is halfway across the gap, 30 + 12.5 = 42.5, and its depth is the
    // space between the platform edges, 25 - 10 = 15.
    EXPECT_EQ(Pieces(KxPlatformController::kConnector), (std::vector<Piece>{{{0, 0, 42.5f}, {1, 1, 15}}}));
    for (Piece p : Pieces(KxPlatformController::kMidPlatform)) EXPECT_EQ(p.scale, Vec3::One());
    EXPECT_EQ(root->transform().GetChild(0).GetChild(0).position().x, 5.0f);

    // 35 is the far edge of the end platform, 30 + 5. The slots finish at 55 + 10 = 65; the path
    // ends 2.1 before that, at 62.9, and 60.8 is another 2.1 back.
    ExpectPath(PublishedPath(), {0, 35, 60.8f, 62.9f});
    EXPECT_FLOAT_EQ(EventManager::DoFireGetPlatformLengthEvent(), 62.9f);
    Vec3 end = finalPlatform->transform().position();
    EXPECT_NEAR(end.x, 0.0f, 1e-4f);
    EXPECT_NEAR(end.y, 0.0f, 1e-4f);
    EXPECT_NEAR(end.z, 62.9f, 1e-4f);
    EXPECT_LT(Quat::Angle(finalPlatform->transform().rotation(), Quat::Identity()), 0.01f);
}

TEST_F(TrackTest, LayoutCases) {
    struct Case {
        const char* name;
        // As in the config, minRun is inclusive and maxRun exclusive.
        int minRun, maxRun;
        float gap, length;
        std::vector<float> starts, mids, ends;
        std::vector<Piece> connectors;
        std::vector<float> path;
    };
    // In the first row a gap adds two path points: the end platform's far edge, 10 + 5 = 15, and a
    // point one and a half gaps past its centre, 10 + 37.5 = 47.5. For the second gap that point
    // would be 45 + 37.5 = 82.5, beyond the path's end at 80 - 2.1 = 77.9, so 75.8 is expected
    // instead, 2.1 before the end.
    const Case cases[] = {
        // Runs of a start and an end platform; the last slot cuts the third run short (no gap).
        {"pairs, cut",
         1,
         2,
         25,
         50,
         {0, 35, 70},
         {},
         {10, 45},
         {{{0, 0, 22.5f}, {1, 1, 15}}, {{0, 0, 57.5f}, {1, 1, 15}}},
         {0, 15, 47.5f, 50, 75.8f, 77.9f}},
        // The end platform on the last slot: no gap after it.
        {"pairs, ends on last slot",
         1,
         2,
         25,
         40,
         {0, 35},
         {},
         {10, 45},
         {{{0, 0, 22.5f}, {1, 1, 15}}},
         {0, 15, 47.5f, 52.9f}},
        // A gap shorter than a slot gives a connector with a negative depth scale.
        {"short gap", 1, 2, 8, 20, {0}, {}, {10}, {}, {0, 17.9f}},
        {"short gap, bridged",
         1,
         2,
         8,
         30,
         {0, 18},
         {},
         {10},
         {{{0, 0, 14}, {1, 1, -2}}},
         {0, 15, 22, 25.9f}},
        // Draws of 0: every slot is a lone start platform and no gap follows.
        {"lone starts", 0, 1, 25, 30, {0, 10, 20}, {}, {}, {}, {0, 27.9f}},
        // Shorter than one slot: no pieces, the path ends 2.1 behind the origin.
        {"no slot", 3, 4, 25, 9.9f, {}, {}, {}, {}, {-4.2f, -2.1f}},
        {"zero length", 3, 4, 25, 0, {}, {}, {}, {}, {-4.2f, -2.1f}},
    };
    track->Initialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config->MinMidPlatformsToSpawn = c.minRun;
        config->MaxMidPlatformsToSpawn = c.maxRun;
        config->GapInPlatformRange = {c.gap, c.gap};
        // Clears the previous row's pieces, which Pieces would otherwise count too. On the first
        // row it runs with nothing loaded.
        track->UnloadGame();
        track->LoadGame(true, c.length);
        EXPECT_EQ(Zs(KxPlatformController::kStartPlatform), c.starts);
        EXPECT_EQ(Zs(KxPlatformController::kMidPlatform), c.mids);
        EXPECT_EQ(Zs(KxPlatformController::kEndPlatform), c.ends);
        EXPECT_EQ(Pieces(KxPlatformController::kConnector), c.connectors);
        ExpectPath(PublishedPath(), c.path);
        EXPECT_FLOAT_EQ(finalPlatform->transform().position().z, c.path.back());
    }
}

TEST_F(TrackTest, ConnectorsSingleOrPaired) {
    config->MinMidPlatformsToSpawn = 1;
    config->MaxMidPlatformsToSpawn = 2;
    // The uneven bounds show which one a pair uses: the upper, mirrored to -1.5 and 1.5, while a
    // single may land anywhere in the range.
    config->ConnectorXRange = {-2.0f, 1.5f};
    track->Initialize();

    config->DualConnectorProbability = 1.0f;
    track->LoadGame(true, 60.0f);  // three runs, two gaps
    auto pairs = Pieces(KxPlatformController::kConnector);
    ASSERT_EQ(pairs.size(), 4u);
    for (size_t i = 0; i < pairs.size(); ++i) EXPECT_EQ(pairs[i].position.x, i % 2 == 0 ? -1.5f : 1.5f);

    track->UnloadGame();
    config->DualConnectorProbability = 0.0f;
    track->LoadGame(true, 60.0f);
    auto singles = Pieces(KxPlatformController::kConnector);
    ASSERT_EQ(singles.size(), 2u);
    for (const Piece& p : singles) {
        EXPECT_GE(p.position.x, -2.0f);
        EXPECT_LE(p.position.x, 1.5f);
    }
    // The fixture seeds the generator with 1, so these two draws are the same on each run.
    EXPECT_NE(singles[0].position.x, singles[1].position.x);
}

// With a fixed seed the layout follows the draws in their order: a run length at each run's
// start; at each gap the gap, then the single-or-pair draw, then (single) the connector's x.
TEST_F(TrackTest, DrawsInOrderForAFixedSeed) {
    config->MinMidPlatformsToSpawn = 1;
    config->MaxMidPlatformsToSpawn = 5;
    // Gaps of 14 to 19 are wider than a slot of 10, so connector depths stay positive, from 4 to
    // 9.
    config->GapInPlatformRange = {14.0f, 19.0f};
    config->ConnectorXRange = {-2.0f, 2.0f};
    config->DualConnectorProbability = 0.5f;
    track->Initialize();
    Random::InitState(20240611);
    track->LoadGame(true, 300.0f);

    // Rewinds the generator so that the model below receives the numbers the track has just used.
    // It must make the same calls in the same order.
    Random::InitState(20240611);
    const float L = 10.0f;
    std::vector<float> starts, ends;
    std::vector<Piece> connectors;
    float P = 0;
    int slots = 30, run = 0, gaps = 0, pairs = 0;
    // Here run is 0 on a slot that opens a run, 1 on the slot that closes it and higher on middle
    // platforms. A draw of 3 therefore fills four slots: the start, two middles and the end.
    for (int i = 0; i < slots; ++i) {
        if (run == 1) {
            ends.push_back(P);
            // The last slot has no gap after it and makes no draws; the position still moves on by
            // one slot.
            if (i < slots - 1) {
                float gap = Random::Range(14.0f, 19.0f);
                Vec3 size{1, 1, gap - L};
                // A pair sits at the upper bound and its mirror image and draws no x. One call too
                // many or too few here would shift the later values.
                if (Random::Value() < 0.5f) {
                    connectors.push_back({{2, 0, P + 0.5f * gap}, size});
                    connectors.push_back({{-2, 0, P + 0.5f * gap}, size});
                    ++pairs;
                } else {
                    connectors.push_back({{Random::Range(-2.0f, 2.0f), 0, P + 0.5f * gap}, size});
                }
                P += gap;
                ++gaps;
            } else {
                P += L;
            }
            run = 0;
        } else if (run == 0) {
            starts.push_back(P);
            // The draw is made even when few slots remain. At slot 28 of 30 a draw of 4 is cut to
            // 2, so slot 29 is a middle platform and the run gets no end.
            run = std::min(Random::Range(1, 5), slots - i);
            P += L;
        } else {
            // Middle platforms only move the position on; their pool is not compared in this test.
            --run;
            P += L;
        }
    }
    ASSERT_GE(gaps, 4);  // the seed exercises both connector kinds
    ASSERT_GT(pairs, 0);
    ASSERT_LT(pairs, gaps);
    EXPECT_EQ(Zs(KxPlatformController::kStartPlatform), starts);
    EXPECT_EQ(Zs(KxPlatformController::kEndPlatform), ends);
    // The model adds the right-hand connector of a pair first, while Pieces lists the left one
    // first.
    SortAlongTrack(connectors);
    EXPECT_EQ(Pieces(KxPlatformController::kConnector), connectors);
    std::vector<Vec2> path = PublishedPath();
    EXPECT_FLOAT_EQ(path.back().y, P - 2.1f);
    for (size_t i = 1; i < path.size(); ++i) EXPECT_GT(path[i].y, path[i - 1].y) << i;  // never doubles back
    EXPECT_FLOAT_EQ(EventManager::DoFireGetPlatformLengthEvent(), path.back().y);
}

TEST_F(TrackTest, UnloadReturnsEveryPieceAndTrimsTheStock) {
    track->LoadGame(false, 50.0f);  // nothing to do without a new level, not even pools
    track->Initialize();
    EXPECT_EQ(track->PoolOf(KxPlatformController::kMidPlatform).IdleCount(), 20);
    config->MinMidPlatformsToSpawn = 40;
    config->MaxMidPlatformsToSpawn = 41;
    // The draw of 40 equals the 40 slots, so the count is still 2 on the last slot and no end
    // platform is placed.
    track->LoadGame(true, 400.0f);  // one start and 39 middle platforms: 19 more than the stock
    EXPECT_EQ(track->PoolOf(KxPlatformController::kMidPlatform).ActiveCount(), 39);

    track->UnloadGame();
    for (int id = 0; id < 4; ++id) {
        EXPECT_EQ(track->PoolOf(id).ActiveCount(), 0) << id;
        EXPECT_TRUE(Pieces(id).empty()) << id;
    }
    // Of the 39 middle platforms handed back, 30 are kept as stock.
    EXPECT_EQ(track->PoolOf(KxPlatformController::kMidPlatform).IdleCount(), 30);
    EXPECT_EQ(track->PoolOf(KxPlatformController::kStartPlatform).IdleCount(), 10);
}
