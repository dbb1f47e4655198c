// A particle emitter and its simulation. Particles are born at the object (within a sphere or a
// cone along its forward), fly at their start speed under optional gravity, and die after their
// lifetime. The simulation advances once per frame in scaled time; the renderer draws the live
// particles as camera-facing quads. Storage is reserved up front, so a running system allocates
// nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/render_model/active_list.h"

namespace engine {

struct Particle {
    Vec3 position;  // in the simulation space
    Vec3 velocity;
    Rgba color;
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem : public Component {
  public:
    enum class Shape { Sphere, Cone };
    enum class Space { World, Local };

    // Emission cycle: `duration` seconds, repeated while `loop`.
    float duration = 1.0f;
    bool loop = true;
    // Starts playing at the first update after the system becomes enabled on an active object.
    bool playOnAwake = true;
    // Particles per second while emitting, and how many come at once when a cycle starts.
    float emissionRate = 10.0f;
    int burstCount = 0;
    float startLifetime = 1.0f;
    float startSpeed = 1.0f;
    float startSize = 0.2f;
    // Colour given to particles born from now on.
    Rgba startColor = Rgba::White();
    float gravity = 0.0f;        // units per second squared, downward
    float endSizeFactor = 1.0f;  // size at death relative to birth
    bool fadeOut = true;         // alpha falls to 0 over the lifetime
    Shape shape = Shape::Sphere;
    float shapeRadius = 0.1f;
    float coneAngle = 15.0f;  // degrees from the forward, Cone only
    Space simulationSpace = Space::World;
    int maxParticles = 256;

    void Play();
    // Stops emitting; live particles fly on until they die.
    void Stop();
    // Removes the live particles.
    void Clear();
    // True from Play until emission has ended and the last particle has died.
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    // Advances by `dt` seconds (the engine calls this once per frame with the scaled delta).
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { ActiveList<ParticleSystem>::Remove(_activeSlot); }
    void Update() override;

    static const std::vector<ParticleSystem*>& All() { return ActiveList<ParticleSystem>::All(); }
    size_t _activeSlot = ActiveList<ParticleSystem>::kNone;  // engine use

  private:
    void Emit(int count);
    float Rand01();

    std::vector<Particle> _particles;
    float _cycleTime = 0.0f;
    float _emitDebt = 0.0f;
    uint32_t _rng = 0;
    bool _playing = false;
    bool _emitting = false;
    bool _burstDone = false;
    bool _autoPlayPending = false;
};

}  // namespace engine
