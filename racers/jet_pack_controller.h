// A jet pack worn by a racer. It keeps a fuel level between 0 and 1 and shows it three ways: the
// model dissolves with the fuel ("_Dissolve"), the flame grows longer and changes colour with the
// fuel and goes out when the fuel runs low, and a slow noise swing ("_NoiseScale") keeps the
// model's surface moving. It has no step of its own: its wearer initialises it once, sets or adds
// fuel and consumes fuel once per physics step.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/render_model/material_property_block.h"
#include "platform/tween/tween.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

class GameConfig;

class JetPackController : public engine::Component {
  public:
    // Scene wiring.
    std::shared_ptr<GameConfig> _configs;
    engine::Ref<engine::MeshRenderer> _jetpackRenderer;
    // The flame, and the node whose scale sets its length.
    engine::Ref<engine::ParticleSystem> _jetParticles;
    engine::Transform* _particlesTransform = nullptr;

    float Fuel() const { return _fuel; }

    // Must run before any other operation.
    void Initialize();
    void SetFuel(float fuel);
    // A negative amount drains.
    void AddFuel(float fuelToAdd);
    // Burns one physics step of fuel; true when the tank is empty afterwards. Only with `animate`
    // does the flame go out, light again or change colour.
    bool ConsumeFuel(bool animate);
    // Swings the noise between 50 and 150, 10 s per swing, until StopNoise.
    void RandomizeNoise();
    // Stops the swing where it stands.
    void StopNoise();
    void PlayParticles();
    void HideParticles();

  private:
    void UpdateJetPackState();
    void UpdateParticlesColor();
    void ClampFuel();
    void SetFuelValue(float value) { _fuel = value; }

    engine::MaterialPropertyBlock _materialPropertyBlock;
    int _dissolveId = 0;
    int _noiseId = 0;
    engine::Vec3 _particlesInitialScale;
    float _currentNoise = 50.0f;
    bool _particlesHidden = false;
    engine::Tween _noiseTween;
    float _fuel = 0.0f;
};
