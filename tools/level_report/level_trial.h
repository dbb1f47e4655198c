// One headless run of a level from its title, by whoever plays it: nobody (PLAY is tapped, then the
// fish is left alone), the autoplay bot, or the player model at a skill. Each run starts from a
// fresh engine and progress, so runs on the same seed are the same run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/player_skill.h"

namespace level_report {

struct Who {
    enum class Kind { Idle, Autoplay, Model } kind = Kind::Idle;
    app::Skill skill = app::Skill::Casual;  // for the model
};

std::string WhoName(const Who& who);

struct TrialResult {
    bool won = false;
    float seconds = 0.0f;  // from PLAY to the finish (won runs) or to the loss
    int laneChanges = 0;   // steering targets a lane or more apart, one after another
    std::string ending;    // a lost run: where the fish was and the last words of the log
};

class LevelTrial {
  public:
    LevelTrial();
    ~LevelTrial();
    LevelTrial(const LevelTrial&) = delete;
    LevelTrial& operator=(const LevelTrial&) = delete;

    TrialResult Play(int level, uint64_t seed, const Who& who);

  private:
    struct Engine;
    Engine* _engine;
};

}  // namespace level_report
