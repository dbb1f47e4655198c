#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "camera/camera_rig_builder.h"
#include "config/game_config.h"
#include "game/flow/game_manager.h"
#include "kit/events/event_manager.h"
#include "platform/core/objects.h"
#include "platform/vibration/vibration.h"
#include "support/engine_fixture.h"

using namespace engine;
using Kelvo::Events::EventManager;

namespace {

std::vector<std::string> calls;

// Stands in for the player racer: records the calls it gets and what the level looked like at
// that moment; its load publishes a start point as the real one does.
class SpyPlayer : public KxPlayerController {
  public:
    static constexpr Vec3 kStart{0.0f, 0.0f, 0.25f};
    Ref<GameObject> pools;
    void Initialize() override {
        calls.push_back("player.Initialize");
        poolsAtInitialize = pools->transform().childCount();
        vibrationAtInitialize = Vibration::IsInitialized();
        managerAtInitialize = GameManager::instance.Get();
    }
    void LoadGame(bool generateNewLevel) override {
        calls.push_back(std::string("player.LoadGame(") + (generateNewLevel ? "true" : "false") + ")");
        lengthAtLoad = EventManager::DoFireGetPlatformLengthEvent();
        EventManager::DoFirePlayerPointUpdateEvent(EvalPoint(kStart, {1, 0, 0}));
    }
    void StartGame() override { calls.push_back("player.StartGame"); }
    void UnloadGame() override { calls.push_back("player.UnloadGame"); }

    int poolsAtInitialize = -1;
    bool vibrationAtInitialize = true;
    GameManager* managerAtInitialize = nullptr;
    float lengthAtLoad = -1.0f;
};

PrefabRef PieceTemplate(const char* name) {
    return MakePrefab(name, [name] { return GameObject::Create(name); });
}

struct Level {
    Ref<GameManager> manager;
    Ref<SpyPlayer> player;
    Ref<KxCameraController> camera;
    Ref<GameObject> pools;
};

class GameManagerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
        Vibration::ResetForTests();
        config = std::make_shared<GameConfig>();
        config->PlatformLengths = {100, 30, 40, 50};
        config->SinglePlatformLength = 10;
        config->MinMidPlatformsToSpawn = 3;
        config->MaxMidPlatformsToSpawn = 4;
        config->GapInPlatformRange = {25, 25};
        for (int b = 0; b <= 4; ++b)
            SceneManager::RegisterScene(b, "Level " + std::to_string(b), [this] { BuildLevel(); });
    }

    // A level scene: the camera rig first, so that its own first-frame load runs before the
    // game manager's and the snap seen afterwards is the manager's.
    void BuildLevel() {
        ConstructionScope wiring;
        level.camera = CameraRigBuilder::Build(config);
        level.pools = GameObject::Create("Pools");
        auto track = GameObject::Create("Track")->AddComponent<KxPlatformController>();
        track->_configs = config;
        track->_finalPlatform = GameObject::Create("Final");
        track->_startPlatform = PieceTemplate("Start");
        track->_endPlatform = PieceTemplate("End");
        track->_midPlatform = PieceTemplate("Mid");
        track->_connectors = PieceTemplate("Connector");
        track->_poolContainer = level.pools;
        level.player = GameObject::Create("Player")->AddComponent<SpyPlayer>();
        level.player->pools = level.pools;
        level.manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
        level.manager->_configs = config;
        level.manager->_platformController = track;
        level.manager->_playerController = level.player;
        level.manager->_cameraController = level.camera;
    }

    Level Open(int buildIndex) {
        SceneManager::LoadSceneNow(buildIndex);
        Frames(1);
        return level;
    }

    int ActivePieces() const {
        int count = 0;
        for (Transform* pool : level.pools->transform().children())
            for (Transform* piece : pool->children()) count += piece->gameObject().activeSelf();
        return count;
    }

    std::shared_ptr<GameConfig> config;
    Level level;
};

}  // namespace

TEST_F(GameManagerTest, CreationThenFirstFrameRunInTheFixedOrder) {
    config->CameraMovementSpeed = 0;  // the rig stays where the loads put it
    Level l = Open(3);

    EXPECT_EQ(calls, (std::vector<std::string>{"player.Initialize", "player.LoadGame(true)"}));
    EXPECT_EQ(l.player->poolsAtInitialize, 4);  // the track's pools exist before the player's turn
    EXPECT_FALSE(l.player->vibrationAtInitialize);
    EXPECT_FALSE(l.player->managerAtInitialize == l.manager.Get());
    EXPECT_TRUE(GameManager::instance.Is(l.manager));
    EXPECT_TRUE(Vibration::IsInitialized());

    EXPECT_TRUE(log.Contains("PlatformIndex: 3"));
    // Entry 3 (50) gives the worked layout, published before the player loads.
    EXPECT_FLOAT_EQ(l.player->lengthAtLoad, 62.9f);
    EXPECT_EQ(ActivePieces(), 6);
    // The camera loaded after the player and snapped to the start point it published.
    EXPECT_EQ(l.camera->_cameraMovingObject->transform().position(), SpyPlayer::kStart);
}

// A build index past the end of PlatformLengths: the line is logged, then the lookup fails and
// nothing else of the load runs.
TEST_F(GameManagerTest, BuildIndexWithoutALengthStopsTheLoad) {
    Level l = Open(4);
    const auto& lines = log.Lines();
    int at = log.IndexOf("PlatformIndex: 4");
    ASSERT_GE(at, 0);
    ASSERT_EQ(lines.size(), size_t(at) + 2);
    EXPECT_EQ(lines.back().level, LogLevel::Error);
    EXPECT_NE(lines.back().text.find(
                  "GameConfig.PlatformLengths has no entry for build index 4 (it has 4 entries)"),
              std::string::npos)
        << lines.back().text;
    EXPECT_EQ(calls, (std::vector<std::string>{"player.Initialize"}));
    EXPECT_EQ(ActivePieces(), 0);
    Frames(5);
    EXPECT_EQ(log.Lines().size(), size_t(at) + 2);
}

TEST_F(GameManagerTest, StartIsForwardedEveryTimeAndStopOnlyStopsThePlayer) {
    config->CameraMovementSpeed = 50;
    Level l = Open(1);
    calls.clear();
    l.camera->FailGame();  // so that the camera's own start shows
    l.manager->StartGame();
    l.manager->StartGame();
    EXPECT_EQ(calls, (std::vector<std::string>{"player.StartGame", "player.StartGame"}));

    l.manager->StopMOvement();
    EXPECT_EQ(calls.back(), "player.UnloadGame");
    int pieces = ActivePieces();
    EventManager::DoFirePlayerPointUpdateEvent(EvalPoint({0, 0, 9}, {0, 0, 1}));
    Frames(2);
    EXPECT_EQ(ActivePieces(), pieces);
    EXPECT_GT(pieces, 0);
    EXPECT_EQ(l.camera->_cameraMovingObject->transform().position(), (Vec3{0, 0, 9}));  // still following
}

TEST_F(GameManagerTest, ASecondLevelSceneReplacesTheInstance) {
    Level first = Open(1);
    Level second = Open(2);
    EXPECT_TRUE(GameManager::instance.Is(second.manager));
    EXPECT_FALSE(first.manager.IsAlive());
    // Entry 2 (40): one run of four slots, no gap.
    EXPECT_FLOAT_EQ(second.player->lengthAtLoad, 37.9f);
    EXPECT_FLOAT_EQ(EventManager::DoFireGetPlatformLengthEvent(), 37.9f);
}
