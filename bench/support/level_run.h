// A level played by the autoplay bot for benchmarks that time its running frames: Start loads the
// level with a fixed seed and plays the title, the PLAY tap and the start of the run; Running says
// whether the run still goes on (not won, lost or left for another scene).
#pragma once

#include "app/autoplay_bot.h"
#include "platform/core/engine.h"
#include "platform/harness/harness.h"
#include "ui/ui_manager.h"

namespace bench {

struct LevelRun {
    engine::Harness& harness;
    int level;
    app::AutoplayBot bot;  // kept: on a new scene it lifts its finger and starts over

    void Start() {
        harness.SetSeed(7);
        harness.LoadScene(level);
        for (int i = 0; i < 80; ++i) {  // the title, the PLAY tap and the start of the run
            bot.BeforeFrame();
            harness.Step();
        }
    }
    bool Running() const {
        if (engine::Engine::ActiveScene().buildIndex() != level) return false;
        const UIManager* menus = UIManager::instance.Get();
        if (!menus || !menus->play || menus->winner) return false;
        return !(menus->Lose && menus->Lose->activeInHierarchy());
    }
};

}  // namespace bench
