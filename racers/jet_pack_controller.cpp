#include "racers/jet_pack_controller.h"

#include "config/game_config.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/render_model/mesh_renderer.h"
#include "platform/render_model/particle_system.h"
#include "platform/render_model/shader.h"
#include "platform/tween/tweens.h"

using engine::mathf::Clamp;

namespace {
// The flame's depth on an empty tank; the fuel adds up to JetPackParticlesLengthMultiplier to it.
constexpr float kEmptyFlameDepth = 0.25f;
// The noise swings between these, heading up whenever it is below kNoiseTurn.
constexpr float kNoiseLow = 50.0f;
constexpr float kNoiseHigh = 150.0f;
constexpr float kNoiseTurn = 55.0f;
constexpr float kNoiseSwingSeconds = 10.0f;
}  // namespace

void JetPackController::Initialize() {
    _dissolveId = engine::Shader::PropertyToID("_Dissolve");
    _noiseId = engine::Shader::PropertyToID("_NoiseScale");
    _materialPropertyBlock = engine::MaterialPropertyBlock();
    // Starts from the renderer's present block, so that properties already set there are kept when
    // the whole block is handed back later.
    _jetpackRenderer->GetPropertyBlock(_materialPropertyBlock);
    _particlesInitialScale = _particlesTransform->localScale();
}

void JetPackController::SetFuel(float fuel) {
    SetFuelValue(Clamp(fuel, 0.0f, 1.0f));
    UpdateJetPackState();
}

void JetPackController::AddFuel(float fuelToAdd) {
    SetFuelValue(Clamp(_fuel + fuelToAdd, 0.0f, 1.0f));
    UpdateJetPackState();
}

bool JetPackController::ConsumeFuel(bool animate) {
    const GameConfig& cfg = *_configs;
    // With a step of 0.02 s and a rate of 0.5, one call burns 0.01, so a full tank lasts about 100
    // steps.
    SetFuelValue(Clamp(_fuel - engine::Time::fixedDeltaTime() * cfg.PlayerDeteriorationRate, 0.0f, 1.0f));
    UpdateJetPackState();
    if (animate) {
        if (_fuel < cfg.JetPackMinFuelToAnimate) {
            // Put out once; a flame already out is left alone.
            if (!_particlesHidden) {
                _particlesHidden = true;
                HideParticles();
            }
        } else if (_particlesHidden) {
            // Only a flame put out by the branch above is lit again; a direct HideParticles call
            // does not set this flag.
            _particlesHidden = false;
            PlayParticles();
        }
        UpdateParticlesColor();
    }
    // The depth does not start from the rest depth: an empty tank still shows a stub of flame.
    _particlesTransform->SetLocalScale({_particlesInitialScale.x, _particlesInitialScale.y,
                                        kEmptyFlameDepth + _fuel * cfg.JetPackParticlesLengthMultiplier});
    return _fuel <= 0.0f;
}

void JetPackController::RandomizeNoise() {
    // Ends the earlier swing without completing it, so two tweens do not write the noise at once.
    _noiseTween.Kill(false);
    // The turning point lies a little above the low end, so a swing that finishes near 50 still
    // heads up. After a stop at 80 the next swing goes down.
    const float target = _currentNoise < kNoiseTurn ? kNoiseHigh : kNoiseLow;
    // Completion starts the next swing, and the link ends the tween with this component, which the
    // lambdas capture.
    _noiseTween = engine::Tweens::To([this] { return _currentNoise; },
                                     [this](float value) {
                                         _currentNoise = value;
                                         _materialPropertyBlock.SetFloat(_noiseId, _currentNoise);
                                         _jetpackRenderer->SetPropertyBlock(_materialPropertyBlock);
                                     },
                                     target, kNoiseSwingSeconds)
                      .OnComplete([this] { RandomizeNoise(); })
                      .SetLink(*this);
}

void JetPackController::StopNoise() {
    _noiseTween.Kill(false);
}

void JetPackController::PlayParticles() {
    _jetParticles->Play();
}

void JetPackController::HideParticles() {
    _jetParticles->Stop();
    // Stopping only ends emission; clearing also removes the particles still alive, so the flame
    // vanishes at once.
    _jetParticles->Clear();
}

void JetPackController::UpdateJetPackState() {
    _materialPropertyBlock.SetFloat(_dissolveId, _fuel);
    _jetpackRenderer->SetPropertyBlock(_materialPropertyBlock);
}

void JetPackController::UpdateParticlesColor() {
    const engine::Rgba from = _configs->JetPackParticlesStartColor;
    const engine::Rgba to = _configs->JetPackParticlesEndColor;
    const float t = _fuel;
    // A linear blend: an empty tank shows the start colour, a full one the end colour.
    _jetParticles->startColor = engine::Rgba(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                                             from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t);
}

void JetPackController::ClampFuel() {
    SetFuelValue(Clamp(_fuel, 0.0f, 1.0f));
}
