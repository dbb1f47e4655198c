#include "racers/kx_player_transition_controller.h"

void KxPlayerTransitionController::TransitionToVoxel() {
    ShowSpeedParticles();
}

void KxPlayerTransitionController::TransitionToSolid() {
    HideSpeedParticles();
}

void KxPlayerTransitionController::ShowSpeedParticles() {
    _speedParticles->Play();
}

void KxPlayerTransitionController::HideSpeedParticles() {
    // Stopping only ends emission; clearing takes the particles already flying away too.
    _speedParticles->Stop();
    _speedParticles->Clear();
}
