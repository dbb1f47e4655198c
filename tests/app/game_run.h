// The whole game, headless: the real build (the loader and every level) in a harness at the engine's
// fixed step, a private in-memory settings store, silent audio, and helpers that read a run's
// outcome as a player sees it (the win flag, the lose panel) and tap real buttons.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/objects.h"
#include "platform/harness/harness.h"
#include "platform/physics/physics.h"
#include "platform/settings/settings.h"
#include "platform/ui/button.h"
#include "platform/vibration/vibration.h"
#include "racers/kx_player_controller.h"
#include "scenes/game_build.h"
#include "support/game_build_fixture.h"
#include "ui/ui_manager.h"

namespace game_test {

enum class Outcome { Won, Lost, Undecided };

inline const char* OutcomeName(Outcome o) {
    return o == Outcome::Won ? "won" : o == Outcome::Lost ? "lost" : "undecided";
}

class GameRun : public GameBuildTest {
  protected:
    static constexpr float kFrame = 0.02f;  // the engine's fixed step: one physics step a frame

    static int SceneIndex() { return engine::SceneManager::GetActiveScene().buildIndex(); }
    static UIManager& Menu() { return *UIManager::instance; }
    static bool Won() { return UIManager::instance && UIManager::instance->winner; }
    static bool LosePanelShown() {
        return UIManager::instance && UIManager::instance->Lose && UIManager::instance->Lose->activeSelf();
    }
    static bool WinPanelShown() {
        return UIManager::instance && UIManager::instance->Win && UIManager::instance->Win->activeSelf();
    }

    // The player's body (the object the racer moves).
    static engine::Transform& Body() {
        auto player = engine::FindObjectOfType<KxPlayerController>();
        EXPECT_TRUE(player);
        return *player->_MovingObj;
    }

    // A real button of the active scene, found by its object's name.
    static engine::Button& ButtonNamed(const std::string& name) {
        auto object = engine::FindGameObject(name);
        EXPECT_TRUE(object) << "no button " << name;
        auto button = object->GetComponent<engine::Button>();
        EXPECT_TRUE(button) << name << " has no button";
        return *button;
    }
    void TapPlay() { harness.TapOn(ButtonNamed("PlayButton")); }

    // Runs frames until `done` holds or `seconds` of game time have passed; true when it held.
    bool RunUntil(const std::function<bool()>& done, float seconds,
                  const std::function<void()>& beforeFrame = {}) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            if (beforeFrame) beforeFrame();
            harness.Step();
        }
        return done();
    }
    // Plays the open level until it is won or the lose panel shows.
    Outcome PlayOut(float seconds, const std::function<void()>& beforeFrame = {}) {
        RunUntil([] { return Won() || LosePanelShown(); }, seconds, beforeFrame);
        return Won() ? Outcome::Won : LosePanelShown() ? Outcome::Lost : Outcome::Undecided;
    }

    // The last `n` log lines other than the health drain's, for failure messages.
    std::string LogTail(size_t n = 12) {
        std::vector<std::string> lines;
        for (const auto& line : harness.log().Lines())
            if (line.text != "HealthDecrease" && line.text.rfind("Current Health", 0) != 0)
                lines.push_back(line.text);
        std::string out;
        for (size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i)
            out += "\n  " + lines[i];
        return out;
    }

    engine::Harness harness{kFrame};
};

}  // namespace game_test
