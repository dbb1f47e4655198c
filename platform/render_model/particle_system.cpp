#include "platform/render_model/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"

namespace engine {

namespace {
// Each system draws from its own generator so that effects never shift the game's random draws.
uint32_t NextSeed() {
    static uint32_t counter = 0x9E3779B9u;
    counter += 0x6D2B79F5u;
    // The lowest bit is forced on because xorshift would stay at zero forever.
    return counter | 1u;
}
}  // namespace

void ParticleSystem::Awake() {
    _rng = NextSeed();
    _particles.reserve(static_cast<size_t>(std::max(0, maxParticles)));
}

void ParticleSystem::OnEnable() {
    ActiveList<ParticleSystem>::Add(this, _activeSlot);
    // Started at the next update, so settings made right after AddComponent still count.
    _autoPlayPending = true;
}

void ParticleSystem::Play() {
    // maxParticles may have been raised since Awake reserved the storage.
    if (_particles.capacity() < static_cast<size_t>(std::max(0, maxParticles)))
        _particles.reserve(static_cast<size_t>(maxParticles));
    // A call while already emitting leaves the cycle alone, so it neither restarts it nor repeats
    // the burst.
    if (!_emitting) {
        _cycleTime = 0.0f;
        _emitDebt = 0.0f;
        _burstDone = false;
    }
    _playing = true;
    _emitting = true;
}

void ParticleSystem::Stop() {
    _emitting = false;
    if (_particles.empty()) _playing = false;
}

void ParticleSystem::Clear() {
    _particles.clear();
    if (!_emitting) _playing = false;
}

void ParticleSystem::Update() {
    if (_autoPlayPending) {
        _autoPlayPending = false;
        if (playOnAwake && !_playing) Play();
    }
    Simulate(Time::deltaTime());
}

float ParticleSystem::Rand01() {
    // xorshift32
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
    return static_cast<float>(_rng >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const bool world = simulationSpace == Space::World;
    const Vec3 origin = world ? transform().position() : Vec3{};
    const Quat rot = world ? transform().rotation() : Quat::Identity();
    // Particles beyond maxParticles are dropped, not saved for later.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        // A random direction on the unit sphere.
        float z = Rand01() * 2.0f - 1.0f;
        float a = Rand01() * 2.0f * mathf::kPi;
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        Vec3 dir{r * std::cos(a), r * std::sin(a), z};
        // The cube root spreads births evenly through the sphere's volume instead of crowding the
        // centre: a draw of 0.125 lands at half the radius.
        Vec3 offset = dir * (shapeRadius * std::cbrt(Rand01()));
        if (shape == Shape::Cone) {
            // Within coneAngle of the forward axis.
            float spread = std::tan(coneAngle * mathf::kDeg2Rad) * std::sqrt(Rand01());
            float b = Rand01() * 2.0f * mathf::kPi;
            dir = Vec3{spread * std::cos(b), spread * std::sin(b), 1.0f}.Normalized();
            // Flattens the birth offset onto the disc across the forward axis.
            offset = Vec3{offset.x, offset.y, 0.0f};
        }
        Particle p;
        p.position = origin + rot * offset;
        p.velocity = rot * dir * startSpeed;
        p.color = startColor;
        p.size = startSize;
        p.lifetime = std::max(0.01f, startLifetime);
        _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Age and move the live particles where they are; a particle is copied only to close the gap
    // a dead one left. The fall is worked out once: the loop then reads no member but the array.
    const float fall = gravity * dt;
    Particle* const particles = _particles.data();
    const size_t count = _particles.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
        if (kept != i) particles[kept] = p;
        ++kept;
    }
    _particles.resize(kept);

    if (_emitting) {
        if (!_burstDone) {
            Emit(burstCount);
            _burstDone = true;
        }
        float step = dt;
        if (!loop) step = std::min(dt, std::max(0.0f, duration - _cycleTime));
        _emitDebt += emissionRate * step;
        int n = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(n);
        Emit(n);
        _cycleTime += dt;
        if (_cycleTime >= duration) {
            if (loop) {
                _cycleTime = std::fmod(_cycleTime, std::max(duration, 1e-3f));
                _burstDone = false;
            } else {
                _emitting = false;
            }
        }
    }
    if (!_emitting && _particles.empty()) _playing = false;
}

}  // namespace engine
