// A small party when the player's fish reaches the finish: bursts of confetti around the fish and
// a couple of happy jumps. The jumps move only the fish's model, through a holder between the
// model and the racer's visuals; the body that the physics moves stays where the run puts it.
#pragma once

#include <vector>

#include "fish/interaction_controller.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render_model/particle_system.h"

class FinishCelebration : public engine::Component {
  public:
    // Scene wiring: the fish whose finish is celebrated, the holder of its model that the jumps
    // lift, and the confetti (one system per colour, played together).
    engine::Ref<InteractionController> fish;
    engine::Ref<engine::GameObject> hop;
    std::vector<engine::Ref<engine::ParticleSystem>> confetti;
    float jumpHeight = 1.4f;
    float jumpSeconds = 0.55f;
    int jumps = 2;

    // Height of the model above its place `seconds` into the celebration: arcs, each lower than the
    // one before, then 0.
    float HopHeight(float seconds) const;
    bool celebrating() const { return _seconds >= 0.0f; }

    void LateUpdate() override;

  private:
    float _seconds = -1.0f;
    float _height = 0.0f;
};
