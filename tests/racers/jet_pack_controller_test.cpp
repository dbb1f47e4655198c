// The jet pack: fuel kept in 0..1, the flame put out and lit again around the minimum, its length
// and colour from the fuel, and the noise swing.
#include "racers/jet_pack_controller.h"

#include <gtest/gtest.h>

#include "config/game_config.h"
#include "platform/core/objects.h"
#include "platform/render_model/mesh_renderer.h"
#include "platform/render_model/particle_system.h"
#include "platform/render_model/shader.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class JetPackTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        cfg->PlayerDeteriorationRate = 0.0f;  // most cases burn nothing, so the fuel stays exact
        cfg->JetPackMinFuelToAnimate = 0.2f;
        cfg->JetPackParticlesLengthMultiplier = 2.0f;
        cfg->JetPackParticlesStartColor = Rgba(1.0f, 0.0f, 0.0f, 1.0f);
        cfg->JetPackParticlesEndColor = Rgba(0.0f, 0.0f, 1.0f, 0.5f);
        ConstructionScope scope;
        auto pack = GameObject::Create("JetPack");
        renderer = pack->AddComponent<MeshRenderer>(PrimitiveMesh::Cube);
        auto flameNode = GameObject::Create("Flame", &pack->transform());
        flameNode->transform().SetLocalScale({0.5f, 0.7f, 3.0f});
        flame = flameNode->AddComponent<ParticleSystem>();
        flame->playOnAwake = false;
        jet = pack->AddComponent<JetPackController>();
        jet->_configs = cfg;
        jet->_jetpackRenderer = renderer;
        jet->_jetParticles = flame;
        jet->_particlesTransform = &flameNode->transform();
    }
    // Initialised with the flame burning.
    void Ready() {
        jet->Initialize();
        flame->Play();
    }
    float Dissolve() const { return renderer->propertyBlock().GetFloat(Shader::PropertyToID("_Dissolve")); }
    float Noise() const { return renderer->propertyBlock().GetFloat(Shader::PropertyToID("_NoiseScale")); }
    Vec3 FlameScale() const { return jet->_particlesTransform->localScale(); }

    std::shared_ptr<GameConfig> cfg = std::make_shared<GameConfig>();
    Ref<MeshRenderer> renderer;
    Ref<ParticleSystem> flame;
    Ref<JetPackController> jet;
};

TEST_F(JetPackTest, FuelIsClampedAndDrivesTheDissolve) {
    Ready();
    struct Case {
        float start, set, add, expected;
    };
    for (Case c : {Case{0.0f, 1.7f, 0.0f, 1.0f}, Case{0.5f, -0.3f, 0.0f, 0.0f}, Case{0.5f, 0.5f, -5.0f, 0.0f},
                   Case{0.5f, 0.5f, 0.25f, 0.75f}, Case{0.5f, 0.5f, 0.9f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " add " << c.add);
        jet->SetFuel(c.start);
        jet->SetFuel(c.set);
        jet->AddFuel(c.add);
        EXPECT_EQ(jet->Fuel(), c.expected);
        EXPECT_EQ(Dissolve(), c.expected);
    }
}

TEST_F(JetPackTest, ConsumingBurnsOneFixedStepAndReportsAnEmptyTank) {
    cfg->PlayerDeteriorationRate = 0.5f;  // 0.01 per step
    Ready();
    jet->SetFuel(0.0f);
    EXPECT_TRUE(jet->ConsumeFuel(false));
    EXPECT_EQ(jet->Fuel(), 0.0f);
    jet->SetFuel(0.0101f);
    EXPECT_FALSE(jet->ConsumeFuel(false));  // about 0.0001 left
    EXPECT_GT(jet->Fuel(), 0.0f);
    jet->SetFuel(0.5f);
    EXPECT_FALSE(jet->ConsumeFuel(true));
    EXPECT_FLOAT_EQ(jet->Fuel(), 0.49f);
    EXPECT_FLOAT_EQ(Dissolve(), 0.49f);
}

TEST_F(JetPackTest, TheFlameGoesOutOnceBelowTheMinimumAndLightsOnlyWhileConsuming) {
    Ready();
    jet->SetFuel(0.2f);  // exactly the minimum: still burning
    jet->ConsumeFuel(true);
    EXPECT_TRUE(flame->isEmitting());

    jet->SetFuel(0.19f);
    jet->ConsumeFuel(true);
    EXPECT_FALSE(flame->isEmitting());
    EXPECT_EQ(flame->particleCount(), 0);

    // Already out: a further low step does not stop the flame again (lit here from outside).
    jet->PlayParticles();
    jet->ConsumeFuel(true);
    EXPECT_TRUE(flame->isEmitting());
    jet->HideParticles();

    jet->AddFuel(0.5f);  // adding alone does not light it
    EXPECT_FALSE(flame->isEmitting());
    jet->ConsumeFuel(false);  // nor does consuming without animation
    EXPECT_FALSE(flame->isEmitting());
    jet->ConsumeFuel(true);
    EXPECT_TRUE(flame->isEmitting());
}

TEST_F(JetPackTest, FlameLengthFollowsTheFuelAlwaysAndItsColourOnlyWhenAnimating) {
    Ready();
    flame->startColor = Rgba::White();
    jet->SetFuel(0.0f);
    jet->ConsumeFuel(false);
    EXPECT_EQ(FlameScale(), Vec3(0.5f, 0.7f, 0.25f));  // the rest depth 3 is not used
    EXPECT_EQ(flame->startColor, Rgba::White());

    jet->SetFuel(1.0f);
    jet->ConsumeFuel(false);
    EXPECT_FLOAT_EQ(FlameScale().z, 2.25f);
    EXPECT_EQ(flame->startColor, Rgba::White());

    jet->SetFuel(0.5f);
    jet->ConsumeFuel(true);
    EXPECT_FLOAT_EQ(FlameScale().z, 1.25f);
    EXPECT_EQ(flame->startColor, Rgba(0.5f, 0.0f, 0.5f, 0.75f));
}

TEST_F(JetPackTest, TheNoiseSwingsUpAndDownTenSecondsEachUntilStopped) {
    Ready();
    jet->RandomizeNoise();
    // The top is reached after 10 s and the bottom 10 s later.
    float top = 0.0f, bottom = 1000.0f;
    int topFrame = 0, bottomFrame = 0;
    for (int frame = 1; frame <= 1100; ++frame) {
        Frames(1);
        if (Noise() > top) top = Noise(), topFrame = frame;
        if (frame > topFrame + 10 && topFrame > 0 && Noise() < bottom) bottom = Noise(), bottomFrame = frame;
    }
    EXPECT_EQ(top, 150.0f);
    EXPECT_NEAR(topFrame * 0.02f, 10.0f, 0.05f);
    EXPECT_EQ(bottom, 50.0f);
    EXPECT_NEAR((bottomFrame - topFrame) * 0.02f, 10.0f, 0.05f);

    Frames(250);  // on the way up again
    jet->StopNoise();
    const float stopped = Noise();
    EXPECT_GT(stopped, 55.0f);
    EXPECT_LT(stopped, 150.0f);
    Frames(100);
    EXPECT_EQ(Noise(), stopped);

    // Started again from above 55, it heads down.
    jet->RandomizeNoise();
    Frames(100);
    EXPECT_LT(Noise(), stopped);
}

}  // namespace
