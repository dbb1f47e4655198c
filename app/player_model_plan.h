// What the player model knows of the track and where it means to go. At the start of a run it
// lists what stands on the track (fish, gates, pick-ups and the connectors over each gap), but it
// knows a thing only once the chase camera has shown it within the player's attention, and then as
// the player read it (now and then a little to one side, until it comes near). From what it knows it picks
// the lane a person would head for: a short look ahead over the lanes, valuing food and upgrades, shunning
// larger fish, degrade gates, pick-ups that hinder and the open water of a gap.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "app/player_skill.h"
#include "platform/core/game_object.h"
#include "platform/math/vec.h"

namespace engine {
class Camera;
}

namespace app {

class PlayerModelPlan {
  public:
    // Lists the active scene's track content.
    void Survey();
    void Clear();
    bool surveyed() const { return _surveyed; }

    // Marks what the camera shows now within `skill.attention` of `z` as seen.
    void Look(const engine::Camera& camera, float aspect, float z, const PlayerSkill& skill,
              std::mt19937_64& rng);
    // The sideways position to head for from `x` at `z` in form `form`, from what has been seen,
    // keeping to `committed` (where the player was heading) unless another line is clearly better.
    float Target(float z, float x, float committed, int form, float lateralSpeed);

    static constexpr int kLanes = 24;
    static constexpr float kBounds = 2.3f;
    static float LaneX(int lane);

  private:
    struct Thing {
        enum class Kind { Fish, Upgrade, Degrade, Hinder, Help, Gap } kind;
        float z = 0.0f;     // where it is met (a gap: where it begins)
        float zEnd = 0.0f;  // a gap: where it ends
        float x = 0.0f;     // as the player reads it
        float x2 = 0.0f;    // a gap's second connector
        bool hasX2 = false;
        float reach = 0.0f;  // sideways distance within which it is met
        int fishKind = 0;
        bool seen = false;
        float misread = 0.0f;                    // how far to the side the player first read it
        engine::Ref<engine::GameObject> object;  // none for gaps
    };

    bool Gone(const Thing& t) const;

    bool _surveyed = false;
    int _forms = 6;
    std::vector<Thing> _things;  // nearest first
    size_t _next = 0;            // the first thing not yet passed
    // Scratch for the look ahead, kept so that a frame allocates nothing once they have grown.
    std::vector<const Thing*> _ahead;
    std::vector<float> _aheadZ;
    std::vector<float> _aheadMisread;
    std::vector<float> _value;
};

}  // namespace app
