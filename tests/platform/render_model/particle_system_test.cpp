/*
 * Checks the life of a particle effect: emission, stopping, clearing, the particle cap, frozen
 * time and the removal of a finished template copy. Most tests build a system through Make, call
 * Play and advance a fixed number of 20 ms frames, so the expected counts follow from rate, burst
 * and lifetime.
 */
#include <gtest/gtest.h>

#include "platform/core/objects.h"
#include "platform/random/random.h"
#include "platform/render_model/effect_template.h"
#include "platform/render_model/particle_system.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class ParticleTest : public EngineTest {
  protected:
    Ref<ParticleSystem> Make(bool loop, float rate, int burst, float lifetime = 0.5f) {
        auto ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
        // Emission waits for an explicit Play, so a test can still change fields such as
        // maxParticles or startColor after Make returns.
        ps->playOnAwake = false;
        ps->loop = loop;
        ps->duration = 1.0f;
        ps->emissionRate = rate;
        ps->burstCount = burst;
        ps->startLifetime = lifetime;
        return ps;
    }
};

}  // namespace

TEST_F(ParticleTest, PlayEmitsStopLetsParticlesDieClearRemovesThem) {
    auto ps = Make(true, 50.0f, 5);
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 0);  // not played yet
    ps->Play();
    Frames(10);  // 0.2 s: the burst plus 50/s
    EXPECT_TRUE(ps->isPlaying());
    // No particle has died yet, as 0.2 s is shorter than the 0.5 s lifetime.
    EXPECT_EQ(ps->particleCount(), 5 + 10);

    ps->Stop();
    EXPECT_TRUE(ps->isPlaying());  // particles still alive
    Frames(30);                    // 0.6 s: longer than the lifetime
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    ps->Play();
    Frames(5);
    ps->Stop();
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    // Playing ends at once here: emission has stopped and no particle is left to keep it going.
    EXPECT_FALSE(ps->isPlaying());
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, OneShotEndsAfterDurationAndLifetime) {
    auto ps = Make(false, 20.0f, 0);
    ps->Play();
    Frames(60);  // 1.2 s: emission over at 1 s
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    // Reaches 1.8 s, past the 1.5 s at which the last particle can still be alive.
    Frames(30);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, StartColourReachesOnlyNewParticles) {
    // The 5 s lifetime keeps the first red particles alive, so the front of the list still holds
    // one when the blue ones are appended.
    auto ps = Make(true, 50.0f, 0, 5.0f);
    ps->startColor = Rgba(1, 0, 0);
    ps->Play();
    Frames(5);
    int reds = ps->particleCount();
    ps->startColor = Rgba(0, 0, 1);
    Frames(5);
    const auto& p = ps->particles();
    ASSERT_GT(static_cast<int>(p.size()), reds);
    EXPECT_EQ(p.front().color, Rgba(1, 0, 0));
    EXPECT_EQ(p.back().color, Rgba(0, 0, 1));
}

TEST_F(ParticleTest, FrozenTimeFreezesAndCapHolds) {
    auto ps = Make(true, 1000.0f, 0, 10.0f);
    // At 1000 per second a frame adds 20, so the cap is reached after two frames; without it ten
    // frames would give 200.
    ps->maxParticles = 40;
    ps->Play();
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 40);
    Vec3 before = ps->particles()[0].position;
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(ps->particles()[0].position, before);
}

TEST_F(ParticleTest, EffectsLeaveTheGameRandomSequenceAlone) {
    Random::InitState(7);
    // The first value after seeding with 7. After the same seed, a single draw by the effect from
    // the shared generator would shift the value read at the end.
    float expected = Random::Value();
    Random::InitState(7);
    auto ps = Make(true, 100.0f, 10);
    ps->Play();
    Frames(5);
    EXPECT_EQ(Random::Value(), expected);
}

TEST_F(ParticleTest, EffectTemplateCopyPlaysAndRemovesItself) {
    auto puff = MakePuffEffect("Poof");
    auto fx = SpawnEffect(*puff, Vec3(1, 2, 3));
    EXPECT_EQ(fx->name, "Poof(Clone)");
    auto ps = fx->GetComponent<ParticleSystem>();
    Frames(1);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_NEAR(ps->particles()[0].position.y, 2.0f, 0.5f);  // born at the spawn point
    Frames(29);                                              // 0.6 s = duration 0.1 + lifetime 0.5
    EXPECT_FALSE(fx.IsAlive());
}
