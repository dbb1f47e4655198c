/*
 * Plays one level once by stepping the engine harness until the run is won, lost or out of time.
 * Play sets up the engine anew, lets the chosen player act before each frame and reads the outcome
 * from the UIManager singleton through the small predicates below. One harness is kept for the
 * life of a LevelTrial, so the setup must precede each scene load.
 */
#include "tools/level_report/level_trial.h"

#include <cmath>
#include <memory>

#include "app/autoplay_bot.h"
#include "app/player_model.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/objects.h"
#include "platform/harness/harness.h"
#include "platform/physics/physics.h"
#include "platform/settings/settings.h"
#include "platform/ui/button.h"
#include "platform/vibration/vibration.h"
#include "racers/kx_player_controller.h"
#include "scenes/game_build.h"
#include "ui/ui_manager.h"

namespace level_report {

namespace {

constexpr float kFrame = 0.02f;
// Longer than the longest level at the slowest a fish goes, with its start and run-out.
constexpr float kMostSeconds = 150.0f;
// The win shows this long after the fish reaches the finish.
constexpr float kWinDelay = 2.0f;
// Steering targets this far apart count as a change of lane.
constexpr float kLaneWidth = 1.0f;

bool Won() {
    return UIManager::instance && UIManager::instance->winner;
}
// A loss is recognised by its panel being shown; without a menu in the scene the run counts as
// still open.
bool Lost() {
    return UIManager::instance && UIManager::instance->Lose && UIManager::instance->Lose->activeSelf();
}
bool Playing() {
    return UIManager::instance && UIManager::instance->play;
}

}  // namespace

// These names also key the report's tallies, so renaming one means changing its lookups there.
std::string WhoName(const Who& who) {
    switch (who.kind) {
        case Who::Kind::Idle:
            return "idle";
        case Who::Kind::Autoplay:
            return "autoplay";
        case Who::Kind::Model:
            return std::string(app::SkillName(who.skill));
    }
    return "?";
}

struct LevelTrial::Engine {
    engine::Harness harness{kFrame};
};

LevelTrial::LevelTrial() : _engine(new Engine) {}
LevelTrial::~LevelTrial() {
    // Has to stay in this file, where Engine is a complete type.
    delete _engine;
}

TrialResult LevelTrial::Play(int level, uint64_t seed, const Who& who) {
    engine::Harness& harness = _engine->harness;
    harness.Reset();
    engine::Settings::Open(":memory:");
    engine::Physics::ResetSettings();
    engine::Vibration::ResetForTests();
    engine::Audio::UseSilentBackend();
    scenes::RegisterGameBuild();
    harness.SetSeed(seed);
    harness.LoadScene(level);

    app::AutoplayBot bot;
    std::unique_ptr<app::PlayerModel> model;
    // The model's own seed is derived from the run's, so seed 1 always gives it 38 and a run can
    // be repeated.
    if (who.kind == Who::Kind::Model) model = std::make_unique<app::PlayerModel>(who.skill, seed * 31 + 7);
    if (who.kind == Who::Kind::Idle) {
        harness.Step(5);
        // The idle player's one input: without this tap nothing here would start the run.
        auto play = engine::FindGameObject("PlayButton");
        if (play)
            if (auto button = play->GetComponent<engine::Button>()) harness.TapOn(*button);
    }

    TrialResult result;
    float playedFor = 0.0f;
    float anchor = 0.0f;
    bool anchored = false;
    const int frames = static_cast<int>(kMostSeconds / kFrame);
    // Running out of frames, about 7500 of them, counts as not won.
    for (int i = 0; i < frames && !Won() && !Lost(); ++i) {
        if (who.kind == Who::Kind::Autoplay) bot.BeforeFrame();
        if (model) model->BeforeFrame();
        harness.Step();
        // Frames outside play add no time.
        if (!Playing()) continue;
        playedFor += kFrame;
        if (who.kind == Who::Kind::Autoplay) {
            const float target = bot.target();
            if (!anchored) anchor = target, anchored = true;
            // The anchor moves only on a counted change, so small drifts add up: targets 0, 0.6
            // and 1.2 make one change, at 1.2.
            if (std::fabs(target - anchor) >= kLaneWidth) ++result.laneChanges, anchor = target;
        }
    }
    result.won = Won();
    if (!result.won) {
        auto player = engine::FindObjectOfType<KxPlayerController>();
        if (player && player->_MovingObj) {
            const engine::Vec3 at = player->_MovingObj->position();
            result.ending = "at z " + std::to_string(at.z) + " x " + std::to_string(at.x);
        }
        const auto& lines = harness.log().Lines();
        int shown = 0;
        // Takes up to four log lines, newest first, passing over the health messages.
        for (size_t i = lines.size(); i-- > 0 && shown < 4;)
            if (lines[i].text != "HealthDecrease" && lines[i].text.rfind("Current Health", 0) != 0)
                result.ending += " | " + lines[i].text, ++shown;
    }
    harness.log().Clear();
    result.seconds = result.won ? std::max(0.0f, playedFor - kWinDelay) : playedFor;
    engine::Settings::Close();
    return result;
}

}  // namespace level_report
