// A small party when the player's fish reaches the finish: a fanfare, bursts of confetti around the
// fish, a couple of happy jumps, and the camera swinging slowly round the fish until the win panel
// covers it. The jumps move only the fish's model, through a holder between the model and the
// racer's visuals; the swing moves only a holder between the camera and its rig. The body that the
// physics moves and the rig that follows it stay where the run puts them.
#pragma once

#include <vector>

#include "fish/interaction_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/math/vec.h"
#include "platform/render_model/particle_system.h"

class FinishCelebration : public engine::Component {
  public:
    // Scene wiring: the fish whose finish is celebrated, the holder of its model that the jumps
    // lift, and the confetti (one system per colour, played together). The fanfare and the camera's
    // holder are optional.
    engine::Ref<InteractionController> fish;
    engine::Ref<engine::GameObject> hop;
    std::vector<engine::Ref<engine::ParticleSystem>> confetti;
    engine::Ref<engine::AudioSource> fanfare;
    engine::Ref<engine::GameObject> cameraSwing;
    float jumpHeight = 1.4f;
    float jumpSeconds = 0.55f;
    int jumps = 2;
    // Confetti bursts: how many, and how far apart.
    int bursts = 4;
    float burstSeconds = 0.8f;
    // Degrees a second the camera goes round the fish once it has got going (it eases in), and the
    // height above the fish's body it turns about.
    float swingSpeed = 48.0f;
    float swingHeight = 0.6f;

    // Height of the model above its place `seconds` into the celebration: arcs, each lower than the
    // one before, then 0.
    float HopHeight(float seconds) const;
    // Degrees the camera has swung round the fish `seconds` into the celebration.
    float SwingAngle(float seconds) const;
    bool celebrating() const { return _seconds >= 0.0f; }

    void LateUpdate() override;

  private:
    void Swing();

    float _seconds = -1.0f;
    float _height = 0.0f;
    int _burstsPlayed = 0;
};
