// Whole level scenes played headless, with fixed seeds and a fixed frame time (0.02 s, one physics
// step a frame). The player's input is injected as pointer events on the screen, on the play
// control and the input surface, exactly as a finger would give it; the tests only read the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "camera/kx_camera_controller.h"
#include "config/game_config.h"
#include "fish/health.h"
#include "fish/modification_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_state_controller.h"
#include "input/input_controller.h"
#include "kit/events/event_manager.h"
#include "kit/math/list_extensions.h"
#include "kit/math/vector3_extensions.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/objects.h"
#include "platform/core/time.h"
#include "platform/harness/harness.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/settings/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vibration/vibration.h"
#include "racers/kx_player_controller.h"
#include "scenes/game_build.h"
#include "scenes/level_scene.h"
#include "scenes/track_content.h"
#include "scenes/track_templates.h"
#include "support/game_build_fixture.h"
#include "track/kx_platform_controller.h"
#include "ui/ui_manager.h"

using namespace engine;
using Kelvo::Events::EventManager;

namespace {

// Deactivations the racing hub carried: the player racer sends one when its run ends, by a fall or
// at the end of its path. The hub never drops handlers, so one counter serves the whole program.
int deactivations = 0;

void WatchHub() {
    static const bool registered = [] {
        EventManager::OnDeactivateInput() += [] { ++deactivations; };
        return true;
    }();
    (void)registered;
    deactivations = 0;
}

constexpr float kFrame = 0.02f;
constexpr int64_t kHalfSecondUs = 500000;
// Somewhere on the input surface that no control covers, during the run.
constexpr Vec2 kSteerFrom{300.0f, 600.0f};

class RunScenarios : public GameBuildTest {
  protected:
    // The whole build, so the menus count the real levels and can move on.
    void SetUp() override {
        GameBuildTest::SetUp();
        WatchHub();
    }

    // The shared tuning with every gap bridged by one connector at x.
    static std::shared_ptr<GameConfig> ConnectorsAt(float x) {
        auto config = std::make_shared<GameConfig>(*scenes::SharedConfig());
        // Short tracks, so a bare run reaches the end well before its health runs out.
        config->PlatformLengths[1] = 120.0f;
        config->PlatformLengths[10] = 300.0f;
        config->ConnectorXRange = {x, x};
        config->DualConnectorProbability = 0.0f;
        return config;
    }

    // Opens the level scene of buildIndex with that tuning and nothing on its track, and runs its
    // first frame: the track is laid and the fish waits at the start. `dressScene` runs after the
    // template, as scene data of that level.
    void OpenBare(int buildIndex, std::shared_ptr<GameConfig> config, std::function<void()> dressScene = {}) {
        harness.BuildScene(
            [=] {
                scenes::BuildLevelScene(buildIndex, {config, scenes::LevelLayout{}});
                if (dressScene) dressScene();
            },
            buildIndex, "Level " + std::to_string(buildIndex));
        harness.Step();
    }

    void TapPlay() {
        auto play = FindGameObject("PlayButton");
        ASSERT_TRUE(play);
        harness.TapOn(*play->GetComponent<Button>());
    }

    // Steps frame by frame until `done` holds (checked after each frame); false after `seconds`.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = static_cast<int>(seconds / kFrame); i > 0; --i) {
            harness.Step();
            if (done()) return true;
        }
        return false;
    }

    static Transform& Body() { return FindGameObject("MovingBody")->transform(); }
    static Rigidbody& BodyRb() { return *FindGameObject("MovingBody")->GetComponent<Rigidbody>(); }
    static UIManager& Menu() { return *UIManager::instance; }
    static bool Shown(const Ref<GameObject>& panel) { return panel && panel->activeSelf(); }
    int Log(const std::string& line) { return harness.log().Count(line); }

    Harness harness{kFrame};
};

// The first gap of the laid track: from the far edge of the platform before it to the near edge
// of the one after it (z along the track).
struct Gap {
    float from = 0.0f, to = 0.0f;
};

Gap FirstGap() {
    auto platforms = FindObjectOfType<KxPlatformController>();
    const float slot = scenes::SharedConfig()->SinglePlatformLength;
    const std::vector<Vec3> centres = scenes::LevelContent::SlotCentres(*platforms);
    for (size_t i = 1; i < centres.size(); ++i)
        if (centres[i].z - centres[i - 1].z > slot + 0.01f)
            return {centres[i - 1].z + slot * 0.5f, centres[i].z - slot * 0.5f};
    ADD_FAILURE() << "the track has no gap";
    return {};
}

}  // namespace

TEST_F(RunScenarios, ThePlayControlOfTheUpgradePanelStartsTheRun) {
    OpenBare(1, ConnectorsAt(0.0f));
    harness.Step(30);
    const Vec3 parked = Body().position();
    EXPECT_TRUE(Shown(Menu().TitleInGame));
    EXPECT_TRUE(Shown(Menu().upgradesHolder));
    EXPECT_FALSE(Shown(Menu().HUD));
    EXPECT_EQ(Health::instance->currentHealth, 50.0f);
    EXPECT_EQ(Log("Start"), 0);

    TapPlay();  // press, then release a frame later
    EXPECT_TRUE(Shown(Menu().HUD));
    EXPECT_FALSE(Shown(Menu().TitleInGame));
    EXPECT_FALSE(Shown(Menu().upgradesHolder));
    EXPECT_EQ(Log("Start"), 1);
    EXPECT_EQ(Log("HealthDecrease"), 1);
    EXPECT_EQ(Health::instance->currentHealth, 48.0f);  // 2 at once, the next 2 only after 0.5 s
    EXPECT_TRUE(Menu().play);

    harness.Step(10);
    EXPECT_GT(Body().position().z, parked.z + 0.5f);  // the fish is on its way
    EXPECT_EQ(Log("HealthDecrease"), 1);
}

TEST_F(RunScenarios, WithConnectorsOnTheCentreLineTheFishRunsToTheEndAndWins) {
    OpenBare(1, ConnectorsAt(0.0f));
    TapPlay();

    // Frame by frame: when the end of the path is crossed (the racer's run ends), when the win
    // line is logged, when the HUD goes and when the win panel comes.
    int64_t crossedUs = -1, reachedUs = -1, winnerUs = -1, hudOffUs = -1, winUs = -1;
    float lowest = 0.0f, widest = 0.0f;
    RunUntil(
        [&] {
            const int64_t now = Time::timeUs();
            if (crossedUs < 0 && deactivations > 0) crossedUs = now;
            if (reachedUs < 0 && Log("PLAYER REACHED FINAL POSITION") > 0) reachedUs = now;
            if (winnerUs < 0 && Menu().winner) winnerUs = now;
            if (hudOffUs < 0 && !Shown(Menu().HUD)) hudOffUs = now;
            if (winUs < 0 && Shown(Menu().Win)) winUs = now;
            if (crossedUs < 0) {
                lowest = std::min(lowest, Body().position().y);
                widest = std::max(widest, std::abs(Body().position().x));
            }
            return winUs >= 0;
        },
        30.0f);

    ASSERT_GE(crossedUs, 0) << "never reached the end of the path; stopped at z " << Body().position().z;
    EXPECT_GE(lowest, -0.1f);  // never dropped towards a fall
    EXPECT_LT(widest, 0.01f);  // nobody steered it
    EXPECT_EQ(Log("GAME OVER"), 0);
    ASSERT_GE(reachedUs, 0);
    EXPECT_EQ(reachedUs - crossedUs, kHalfSecondUs);
    EXPECT_EQ(winnerUs, reachedUs);
    // The flag is set by the run-out's tween, after that frame's menu update: the next frame's
    // update is the first to see it, and hides the HUD.
    EXPECT_EQ(hudOffUs - winnerUs, 20000);
    ASSERT_GE(winUs, 0);
    EXPECT_EQ(winUs - hudOffUs, 3 * kHalfSecondUs);

    // Logged once only, though the win display restarts every frame.
    harness.RunSeconds(1.0f);
    EXPECT_EQ(Log("PLAYER REACHED FINAL POSITION"), 1);
    EXPECT_EQ(deactivations, 1);
    EXPECT_TRUE(Menu().winner);
}

TEST_F(RunScenarios, WithTheOnlyConnectorOffToOneSideAnUnsteeredFishFallsAtTheFirstGap) {
    OpenBare(1, ConnectorsAt(2.0f));
    const Gap gap = FirstGap();
    TapPlay();

    ASSERT_TRUE(RunUntil([&] { return Log("GAME OVER") > 0; }, 20.0f))
        << "no fall; the fish is at z " << Body().position().z;
    EXPECT_GT(Body().position().z, gap.from);
    EXPECT_LT(Body().position().z, gap.to);
    // The push of the fall (mass 1): forward 15 and down.
    EXPECT_NEAR(BodyRb().velocity().z, 15.0f, 0.05f);
    const float fellAtZ = Body().position().z;

    // One push only: the body never goes faster forward, and the run stays over.
    float fastest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        harness.Step();
        fastest = std::max(fastest, BodyRb().velocity().z);
    }
    EXPECT_LE(fastest, 15.05f);
    EXPECT_EQ(Log("GAME OVER"), 1);
    EXPECT_EQ(deactivations, 1);
    EXPECT_LT(Body().position().y, -1.0f);
    EXPECT_GT(Body().position().z, fellAtZ);
    EXPECT_FALSE(Menu().winner);
    EXPECT_TRUE(Shown(Menu().Lose));  // the fish left the track: the run is lost
}

TEST_F(RunScenarios, WithTheOnlyConnectorOffToOneSideDragsSteerTheFishAcrossAndHome) {
    OpenBare(1, ConnectorsAt(2.0f));
    const Gap gap = FirstGap();
    TapPlay();

    // A finger down on the input surface, drawn 600 px to the right and lifted: far enough to
    // take the fish to its right bound (2.4), which is on the connector (x 1 to 3).
    harness.Press(kSteerFrom);
    harness.DragTo(kSteerFrom + Vec2{600.0f, 0.0f}, 10);
    harness.Release();
    ASSERT_LT(Body().position().z, gap.from) << "the drag came too late for the first gap";

    float xOverGap = 0.0f;
    ASSERT_TRUE(RunUntil(
        [&] {
            const Vec3 at = Body().position();
            if (at.z > gap.from && at.z < gap.to) xOverGap = at.x;
            return at.z > gap.to + 2.0f || Log("GAME OVER") > 0;
        },
        20.0f));
    EXPECT_EQ(Log("GAME OVER"), 0);
    EXPECT_NEAR(xOverGap, 2.4f, 0.05f);

    // Every connector of this track is there, so the fish goes on to the end.
    EXPECT_TRUE(RunUntil([] { return UIManager::instance->winner; }, 20.0f));
    EXPECT_EQ(Log("GAME OVER"), 0);
}

// A level whose health maximum is 101 starts at 50.5, so the drain of 2 every 0.5 s steps over 0
// instead of landing on it: -1.5 is applied and announced, the next call puts health back on 0
// without a line, and at exactly 0 the fish dies and the lose panel follows.
TEST_F(RunScenarios, HealthDrainsTwoEveryHalfSecondAndIsCorrectedAfterOvershooting) {
    // Set as the level's scene data, before the health wakes and starts at half of it.
    OpenBare(10, ConnectorsAt(0.0f), [] { FindObjectOfType<Health>()->maxHealth = 101.0f; });
    ASSERT_EQ(Health::instance->currentHealth, 50.5f);
    TapPlay();

    // Each change of health, with the time it was seen and the health lines logged by then.
    struct Change {
        int64_t us;
        float health;
        int lines;
    };
    const auto lines = [this] { return harness.log().CountContaining("Current Health: "); };
    std::vector<Change> changes{{Time::timeUs(), Health::instance->currentHealth, lines()}};
    RunUntil(
        [&] {
            if (Health::instance->currentHealth != changes.back().health)
                changes.push_back({Time::timeUs(), Health::instance->currentHealth, lines()});
            return Shown(Menu().Lose);
        },
        20.0f);

    ASSERT_GE(changes.size(), 27u);
    EXPECT_EQ(changes[0].health, 48.5f);  // the first drain, at the start
    // 25 more drains of 2, half a second apart, down to -1.5: each applied and logged.
    for (size_t i = 1; i <= 25; ++i) {
        EXPECT_EQ(changes[i].health, 48.5f - 2.0f * static_cast<float>(i)) << "change " << i;
        EXPECT_EQ(changes[i].us - changes[i - 1].us, kHalfSecondUs) << "change " << i;
        EXPECT_EQ(changes[i].lines, changes[i - 1].lines + 1) << "change " << i;
    }
    EXPECT_EQ(changes[25].health, -1.5f);
    EXPECT_EQ(harness.log().CountContaining("Current Health: -0.0148"), 1);  // -1.5 of 101
    // The next drain finds health out of range: back on 0, its amount discarded, nothing logged.
    EXPECT_EQ(changes[26].health, 0.0f);
    EXPECT_EQ(changes[26].us - changes[25].us, kHalfSecondUs);
    EXPECT_EQ(changes[26].lines, changes[25].lines);
    EXPECT_TRUE(Shown(Menu().Lose)) << "health at 0 did not end the run";
    EXPECT_FALSE(Shown(Menu().HUD));
    EXPECT_FALSE(Menu().winner);
}

// Level 1, then level 2 as the next scene: every single instance now is the new scene's, while
// the racing hub, which never drops a handler, still answers through the level controllers of
// earlier scenes, with the new track's path and length. It keeps nothing of level 1's scene: the
// racer and the camera rig that registered on it are freed with their scene.
TEST_F(RunScenarios, ASecondLevelSceneReplacesTheInstancesAndTheHubAnswersWithTheNewPath) {
    harness.LoadScene(1);
    harness.Step();
    const std::weak_ptr<std::vector<Vec2>> path1 = EventManager::DoFireGetCurrentPlatformDataEvent().Path;
    const float length1 = EventManager::DoFireGetPlatformLengthEvent();
    const std::weak_ptr<KxPlayerController> racer1 = FindObjectOfType<KxPlayerController>().Shared();
    const std::weak_ptr<KxCameraController> rig1 = FindObjectOfType<KxCameraController>().Shared();
    ASSERT_FALSE(racer1.expired() || rig1.expired());
    {
        const Ref<GameManager> gameManager1 = GameManager::instance;
        const Ref<UIManager> menu1 = UIManager::instance;
        const Ref<Health> health1 = Health::instance;
        const Ref<GameStateController> state1 = GameStateController::Instance;
        const Ref<InputController> input1 = InputController::Instance;
        const Ref<ModificationManager> modifiers1 = ModificationManager::Instance;
        ASSERT_TRUE(gameManager1 && menu1 && health1 && state1 && input1 && modifiers1);

        harness.LoadScene(2);
        harness.Step();
        EXPECT_FALSE(gameManager1 || menu1 || health1 || state1 || input1 ||
                     modifiers1);  // gone with level 1
    }
    EXPECT_TRUE(GameManager::instance.Is(FindObjectOfType<GameManager>()));
    EXPECT_TRUE(UIManager::instance.Is(FindObjectOfType<UIManager>()));
    EXPECT_TRUE(Health::instance.Is(FindObjectOfType<Health>()));
    EXPECT_TRUE(GameStateController::Instance.Is(FindObjectOfType<GameStateController>()));
    EXPECT_TRUE(InputController::Instance.Is(FindObjectOfType<InputController>()));
    EXPECT_TRUE(ModificationManager::Instance.Is(FindObjectOfType<ModificationManager>()));
    ASSERT_TRUE(GameManager::instance && UIManager::instance && Health::instance);

    // The answer is level 2's path: it ends where level 2's final platform stands, and its length
    // is that of its own polyline. No level controller holds on to level 1's path any more.
    const KxPlatformData answer = EventManager::DoFireGetCurrentPlatformDataEvent();
    ASSERT_TRUE(answer.Path);
    EXPECT_TRUE(path1.expired());
    EXPECT_TRUE(racer1.expired());
    EXPECT_TRUE(rig1.expired());
    EXPECT_FLOAT_EQ(answer.Path->back().y, FindGameObject("FinalPlatform")->transform().position().z);
    const float length2 = EventManager::DoFireGetPlatformLengthEvent();
    EXPECT_FLOAT_EQ(length2,
                    Vector3Extensions::GetTotalLength(ListExtensions::ConvertToVector3(*answer.Path)));
    EXPECT_NE(length2, length1);
    // Level 2's fish was placed on that path, at 0.002 of its length.
    EXPECT_NEAR(Body().position().z, 0.002f * length2, 1e-3f);

    // And it plays: the play control of the new scene starts the new fish.
    TapPlay();
    EXPECT_EQ(Log("Start"), 1);
    harness.Step(25);
    EXPECT_GT(Body().position().z, 1.0f);
}

// Each way of losing, unsteered on the centre line: the lose panel says which it was, the red flash
// shows at the moment of the loss, and a larger fish leaves one line in the log.
TEST_F(RunScenarios, TheLosePanelSaysWhatEndedTheRun) {
    struct Case {
        const char* name;
        float connectorX;
        scenes::LevelLayout layout;
        float maxHealth;
        const char* reason;
        int largerFishLines;
    };
    scenes::LevelLayout shark, degrade;
    shark.fish.push_back({FishKind::shark, {2, 0.0f, 0.0f}});
    degrade.gates.push_back({scenes::GateKind::Degrade, {2, 0.0f, 0.0f}});
    const Case cases[] = {
        {"larger fish", 0.0f, shark, 100.0f, "Too big to eat!", 1},
        {"degrade gate in the first form", 0.0f, degrade, 100.0f, "Shrunk away!", 0},
        {"fall", 2.0f, {}, 100.0f, "You fell!", 0},
        {"health", 0.0f, {}, 20.0f, "Out of health", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float maxHealth = c.maxHealth;
        auto config = ConnectorsAt(c.connectorX);
        harness.BuildScene(
            [&] {
                scenes::BuildLevelScene(10, {config, c.layout});
                FindObjectOfType<Health>()->maxHealth = maxHealth;
            },
            10, "Level 10");
        harness.Step();
        auto flash = FindGameObject("LossFlash")->GetComponent<Image>();
        TapPlay();
        ASSERT_TRUE(RunUntil([&] { return flash->enabled(); }, 30.0f)) << "no flash";
        EXPECT_FALSE(Shown(Menu().Lose));  // the flash comes first, the panel 0.5 s later
        ASSERT_TRUE(RunUntil([&] { return Shown(Menu().Lose); }, 2.0f));
        EXPECT_FALSE(flash->enabled());
        auto reason = FindGameObject("Reason")->GetComponent<Text>();
        EXPECT_EQ(reason->text, c.reason);
        EXPECT_EQ(harness.log().CountContaining("GAME OVER: eaten by a larger fish"), c.largerFishLines);
        harness.log().Clear();
    }
}
