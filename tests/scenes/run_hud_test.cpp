// The HUD's account of a run, played headless on a bare level with its connectors on the centre
// line (an unsteered fish runs home): the score and a pop-up of the amount at each fish eaten, the
// eating puff going on with the fish, the bar to the finish, and the jumps at the finish, which
// lift the model while the body stays on the track. Also the level caption of a level opened
// directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "config/game_config.h"
#include "fish/interaction_controller.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/objects.h"
#include "platform/harness/harness.h"
#include "platform/physics/physics.h"
#include "platform/settings/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/vibration/vibration.h"
#include "scenes/follow_target.h"
#include "scenes/game_build.h"
#include "scenes/level_scene.h"
#include "support/game_build_fixture.h"
#include "ui/finish_celebration.h"
#include "ui/finish_progress_bar.h"
#include "ui/score_counter.h"
#include "ui/score_popups.h"
#include "ui/ui_manager.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.02f;

class RunHudTest : public GameBuildTest {
  protected:
    // Level 1 with every gap bridged on the centre line and `fish` small fish on the centre line of
    // the first platforms after the start; PLAY is tapped.
    void OpenAndPlay(int fish) {
        auto config = std::make_shared<GameConfig>(*scenes::SharedConfig());
        config->PlatformLengths[1] = 120.0f;  // short: the run ends well before its health does
        config->ConnectorXRange = {0.0f, 0.0f};
        config->DualConnectorProbability = 0.0f;
        scenes::LevelLayout layout;
        for (int i = 0; i < fish; ++i) layout.fish.push_back({FishKind::nemo, {1 + i, 0.0f, 0.0f}});
        harness.BuildScene([=] { scenes::BuildLevelScene(1, {config, layout}); }, 1, "Level 1");
        harness.Step();
        auto play = FindGameObject("PlayButton");
        ASSERT_TRUE(play);
        harness.TapOn(*play->GetComponent<Button>());
    }

    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = static_cast<int>(seconds / kFrame); i > 0; --i) {
            harness.Step();
            if (done()) return true;
        }
        return false;
    }

    // The labels of the pop-ups on show, by their text.
    static std::vector<std::string> PopupsShowing() {
        std::vector<std::string> out;
        for (const auto& label : FindObjectOfType<ScorePopups>()->labels)
            if (label->color.a > 0.0f) out.push_back(label->text);
        return out;
    }
    static Transform& Body() { return FindGameObject("MovingBody")->transform(); }
    static int32_t Score() { return UIManager::instance->levelScore; }

    Harness harness{kFrame};
};

TEST_F(RunHudTest, EachFishEatenPopsUpTheAmountScoredAndTheCounterFollowsTheScore) {
    OpenAndPlay(2);
    auto counter = FindObjectOfType<ScoreCounter>();
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->text->text, "0");
    EXPECT_TRUE(PopupsShowing().empty());

    // The first fish: the game scores 2 four times in one contact; the HUD shows it as one amount.
    ASSERT_TRUE(RunUntil([] { return Score() > 0; }, 20.0f));
    harness.Step();
    EXPECT_EQ(Score(), 8);
    EXPECT_EQ(counter->text->text, "8");
    EXPECT_EQ(PopupsShowing(), std::vector<std::string>{"+8"});

    // The puff of that fish goes on with it: 0.3 s later its bubbles are still around the fish,
    // while the fish has left the place it ate at.
    auto puff = FindObjectOfType<scenes::FollowTarget>();
    ASSERT_TRUE(puff);
    const float ateAt = puff->transform().parent()->parent()->position().z;
    harness.Step(15);
    ASSERT_TRUE(puff);
    EXPECT_GT(Body().position().z - ateAt, 2.0f);
    EXPECT_LT((puff->transform().position() - Body().position()).Magnitude(), 1.0f);

    ASSERT_TRUE(RunUntil([] { return Score() > 8; }, 20.0f));
    harness.Step();
    EXPECT_EQ(Score(), 16);
    EXPECT_EQ(counter->text->text, "16");
    EXPECT_EQ(PopupsShowing().back(), "+8");

    // Nothing more to eat: the pop-ups fade and go.
    harness.Step(60);
    EXPECT_TRUE(PopupsShowing().empty());
    EXPECT_EQ(counter->text->text, "16");
}

TEST_F(RunHudTest, TheBarFillsOnTheWayAndTheModelJumpsAtTheFinishWhileTheBodyStaysOnTheTrack) {
    OpenAndPlay(0);
    auto bar = FindObjectOfType<FinishProgressBar>();
    auto celebration = FindObjectOfType<FinishCelebration>();
    auto fish = FindObjectOfType<InteractionController>();
    ASSERT_TRUE(bar && celebration && fish);
    Transform& model = fish->activeFish[fish->currentFish]->transform();
    const float restHeight = model.position().y - Body().position().y;

    float last = 0.0f;
    bool steady = true;
    ASSERT_TRUE(RunUntil(
        [&] {
            const float shown = bar->slider->value();
            steady = steady && shown >= last;
            last = shown;
            return fish->reachedFinish();
        },
        40.0f));
    EXPECT_TRUE(steady) << "the bar went back";
    EXPECT_GT(last, 0.5f);
    harness.Step();
    EXPECT_EQ(bar->slider->value(), 1.0f);

    float highest = 0.0f, bodyLowest = 1e9f, bodyHighest = -1e9f;
    int confetti = 0;
    for (int i = 0; i < 70; ++i) {
        harness.Step();
        highest = std::max(highest, model.position().y - Body().position().y - restHeight);
        bodyLowest = std::min(bodyLowest, Body().position().y);
        bodyHighest = std::max(bodyHighest, Body().position().y);
        for (const auto& system : celebration->confetti)
            confetti = std::max(confetti, system->particleCount());
    }
    EXPECT_GT(highest, 1.0f) << "the fish did not jump";
    EXPECT_GT(confetti, 10);
    // The body the physics moves never left the track's surface.
    EXPECT_GT(bodyLowest, -0.1f);
    EXPECT_LT(bodyHighest - bodyLowest, 0.05f);
    EXPECT_NEAR(model.position().y - Body().position().y, restHeight, 1e-4f) << "the model did not land";
}

TEST_F(RunHudTest, ALevelOpenedDirectlyIsTheLevelItsCaptionNames) {
    struct Case {
        int storedLevel, storedNumber;  // 0: not stored
        const char* caption;
        int levelAfter;
    };
    // Over stored progress the caption names the level opened, and the progress stays the player's.
    for (const Case& c : {Case{0, 0, "LEVEL 3", 3}, Case{7, 12, "LEVEL 3", 7}}) {
        SCOPED_TRACE(c.caption);
        harness.Reset();
        Settings::Open(":memory:");
        if (c.storedLevel) Settings::SetInt("currentLvl", c.storedLevel);
        if (c.storedNumber) Settings::SetInt("currentLvlNo", c.storedNumber);
        scenes::RegisterGameBuild();
        scenes::StartProgressAt(3);
        harness.LoadScene(3);
        harness.Step(2);
        ASSERT_TRUE(UIManager::instance);
        EXPECT_EQ(UIManager::instance->levelNoCount->text, c.caption);
        EXPECT_EQ(Settings::GetInt("currentLvl", 0), c.levelAfter);
        if (c.storedNumber) {
            EXPECT_EQ(Settings::GetInt("currentLvlNo", 0), c.storedNumber);
        }
    }
}

}  // namespace
