// What a run sounds and shows at its moments, played headless on bare levels (the silent audio
// backend records what is played, in frames): a pick-up plays its own sound when it is taken, the
// finish plays the fanfare and swings the camera round the fish (which stays in view), a loss plays
// its notes at once, and a fall plays its whistle at once and the loss's notes when the lose panel
// opens.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "config/game_config.h"
#include "content/game_sounds.h"
#include "fish/interaction_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/objects.h"
#include "platform/harness/harness.h"
#include "platform/render_model/camera.h"
#include "platform/ui/button.h"
#include "platform/vibration/vibration.h"
#include "scenes/level_scene.h"
#include "scenes/loss_feedback.h"
#include "support/game_build_fixture.h"
#include "ui/finish_celebration.h"
#include "ui/gate_buzz.h"
#include "ui/pickup_feedback.h"
#include "ui/ui_manager.h"

using namespace engine;
using content::GameSounds::Pickup;

namespace {

constexpr float kFrame = 0.02f;

class RunFeedbackTest : public GameBuildTest {
  protected:
    void SetUp() override {
        GameBuildTest::SetUp();
        silent = &Audio::UseSilentBackend();
    }
    // Level 1 with `layout`; its gaps bridged on the centre line unless `bridged` is false. PLAY is
    // tapped.
    void OpenAndPlay(const scenes::LevelLayout& layout, bool bridged = true) {
        auto config = std::make_shared<GameConfig>(*scenes::SharedConfig());
        config->PlatformLengths[1] = 100.0f;  // short enough to finish on the health a run starts with
        if (bridged) {
            config->ConnectorXRange = {0.0f, 0.0f};
            config->DualConnectorProbability = 0.0f;
        } else {
            config->ConnectorXRange = {2.5f, 2.5f};  // never under an unsteered fish
        }
        harness.BuildScene([=] { scenes::BuildLevelScene(1, {config, layout}); }, 1, "Level 1");
        harness.Step();
        harness.TapOn(*FindGameObject("PlayButton")->GetComponent<Button>());
    }
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = static_cast<int>(seconds / kFrame); i > 0; --i) {
            harness.Step();
            if (done()) return true;
        }
        return false;
    }
    int Played(const AudioClipRef& clip) const { return silent->PlayCount(clip->name()); }
    int Played(const char* name) const { return silent->PlayCount(name); }

    SilentAudioBackend* silent = nullptr;
    Harness harness{kFrame};
};

TEST_F(RunFeedbackTest, APickUpSoundsWhenTakenAndTheFinishFanfaresAndSwingsTheCameraRoundTheFish) {
    scenes::LevelLayout layout;
    layout.pickups.push_back({ModifierType::speedUp, {2, 0.0f, 0.0f}});
    layout.pickups.push_back({ModifierType::freezScreen, {4, 0.0f, 0.0f}});
    OpenAndPlay(layout);
    auto feedback = FindObjectOfType<PickupFeedback>(true);
    ASSERT_TRUE(feedback);
    for (int kind : {3, 0}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Played(Pickup(kind)), 0);
        ASSERT_TRUE(RunUntil([&] { return Played(Pickup(kind)) > 0; }, 20.0f));
        EXPECT_TRUE(feedback->popping());
        EXPECT_EQ(feedback->popName->text, PickupFeedback::KindName(static_cast<ModifierType>(kind)));
        EXPECT_EQ(Played(Pickup(kind)), 1);
    }
    EXPECT_EQ(Played("winFanfare"), 0);

    auto fish = FindObjectOfType<InteractionController>();
    ASSERT_TRUE(RunUntil([&] { return fish->reachedFinish(); }, 40.0f));
    harness.Step();
    EXPECT_EQ(Played("winFanfare"), 1);
    EXPECT_EQ(Played("loss"), 0);
    // Two seconds on, the camera has gone well round the fish and still has it in the middle part
    // of the screen.
    Transform& swing = FindGameObject("CameraSwing")->transform();
    auto camera = Camera::main();
    ASSERT_TRUE(camera);
    float least = 1e9f;
    for (int i = 0; i < 100; ++i) {
        harness.Step();
        const Vec3 v = camera->WorldToViewportPoint(fish->transform().position(), 9.0f / 16.0f);
        ASSERT_GT(v.z, 0.0f) << "the fish went behind the camera";
        least = std::min({least, v.x, 1.0f - v.x, v.y, 1.0f - v.y});
    }
    EXPECT_GT(Quat::Angle(swing.localRotation(), Quat::Identity()), 45.0f);
    EXPECT_GT(least, 0.1f) << "the fish left the view";
}

TEST_F(RunFeedbackTest, ALossSoundsAtOnceAndAFallWhistlesThenSoundsTheLossWithThePanel) {
    {
        SCOPED_TRACE("a larger fish");
        scenes::LevelLayout layout;
        layout.fish.push_back({FishKind::shark, {2, 0.0f, 0.0f}});
        OpenAndPlay(layout);
        auto fish = FindObjectOfType<InteractionController>();
        ASSERT_TRUE(RunUntil([&] { return fish->lossReason() != LossReason::None; }, 20.0f));
        harness.Step();
        EXPECT_EQ(Played("loss"), 1);
        EXPECT_EQ(Played("fall"), 0);
        EXPECT_EQ(Vibration::LastMilliseconds(), scenes::LossFeedback::kLossBuzzMilliseconds);
    }
    {
        SCOPED_TRACE("a fall");
        silent->ClearRecords();
        OpenAndPlay({}, false);
        ASSERT_TRUE(RunUntil([&] { return Played("fall") > 0; }, 20.0f));
        EXPECT_EQ(Played("loss"), 0);
        EXPECT_FALSE(UIManager::instance->Lose->activeSelf());
        ASSERT_TRUE(RunUntil([&] { return UIManager::instance->Lose->activeSelf(); }, 2.0f));
        harness.Step();
        EXPECT_EQ(Played("loss"), 1);
        EXPECT_EQ(Played("fall"), 1);
    }
}

}  // namespace

TEST_F(RunFeedbackTest, TheLoaderSoundsButtonsClickAndTheMusicChangesWithTheRun) {
    harness.LoadScene(0);
    harness.Step();
    EXPECT_EQ(Played("loader"), 1);

    silent->ClearRecords();
    OpenAndPlay({});
    harness.Step();
    EXPECT_EQ(Played("click"), 1);
    auto music = FindGameObject("BackgroundMusic")->GetComponent<AudioSource>();
    EXPECT_EQ(music->clip->name(), "runMusic");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(Played("menuMusic"), 1);  // before PLAY
    EXPECT_EQ(Played("runMusic"), 1);

    // Lost: the menus' tune again on the lose panel.
    UIManager::instance->LevelFailed();
    harness.Step();
    EXPECT_EQ(music->clip->name(), "menuMusic");
    EXPECT_EQ(Played("menuMusic"), 2);
}

TEST_F(RunFeedbackTest, AGateBuzzesThePhone) {
    scenes::LevelLayout layout;
    layout.gates.push_back({scenes::GateKind::Upgrade, {2, 0.0f, 0.0f}});
    OpenAndPlay(layout);
    auto fish = FindObjectOfType<InteractionController>();
    Vibration::ResetForTests();
    ASSERT_TRUE(RunUntil([&] { return fish->currentFish == 1; }, 20.0f));
    EXPECT_EQ(Vibration::RequestCount(), 1);
    EXPECT_EQ(Vibration::LastMilliseconds(), GateBuzz::kMilliseconds);
}
