// The player's body-state hooks: speed particles while raised.
#pragma once

#include "platform/render_model/particle_system.h"
#include "racers/kx_base_transition_controller.h"

class KxPlayerTransitionController : public KxBaseTransitionController {
  public:
    // Both hooks use this without a check, so it must be wired before the racer's first change of
    // body state.
    engine::Ref<engine::ParticleSystem> _speedParticles;

    void TransitionToVoxel() override;
    void TransitionToSolid() override;

  private:
    void ShowSpeedParticles();
    void HideSpeedParticles();
};
