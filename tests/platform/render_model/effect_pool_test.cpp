#include "platform/render_model/effect_pool.h"

#include <gtest/gtest.h>

#include "platform/core/objects.h"
#include "platform/render_model/destroy_after.h"
#include "platform/render_model/effect_template.h"
#include "platform/render_model/particle_system.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class EffectPoolTest : public EngineTest {
  protected:
    // Objects of the scene with this name, as a lookup over the scene sees them.
    static int InScene(const std::string& name) {
        int count = 0;
        for (const auto& obj : Engine::ActiveScene().objects()) count += obj->name == name;
        return count;
    }
};

}  // namespace

TEST_F(EffectPoolTest, AnEndedCopyLeavesTheSceneAndPlaysAgainAtTheNextSpawn) {
    auto puff = MakePuffEffect("Poof");  // 0.1 s of burst and 0.5 s of lifetime
    EffectPool pool;
    auto first = pool.Spawn(*puff, {1, 2, 3});
    EXPECT_EQ(InScene("Poof(Clone)"), 1);
    Frames(2);
    EXPECT_GT(first->GetComponent<ParticleSystem>()->particleCount(), 0);
    EXPECT_TRUE(FindGameObject("Poof(Clone)"));

    Frames(28);  // 0.6 s in all: a copy made by Instantiate would be destroyed now
    EXPECT_EQ(InScene("Poof(Clone)"), 0);
    EXPECT_FALSE(FindGameObject("Poof(Clone)"));
    EXPECT_EQ(pool.waiting(), 1);

    auto again = pool.Spawn(*puff, {-4, 0, 0});
    EXPECT_TRUE(again.Is(first));
    EXPECT_EQ(InScene("Poof(Clone)"), 1);
    EXPECT_EQ(again->transform().position(), (Vec3{-4, 0, 0}));
    Frames(2);
    auto ps = again->GetComponent<ParticleSystem>();
    ASSERT_GT(ps->particleCount(), 0);
    EXPECT_NEAR(ps->particles()[0].position.x, -4.0f, 0.5f);  // born at the new place
    Frames(28);
    EXPECT_EQ(InScene("Poof(Clone)"), 0);  // the clock started again with the new play
}

TEST_F(EffectPoolTest, CopiesPlayingAtOnceAreSeparateAndPreparedOnesWaitOutsideTheScene) {
    auto puff = MakePuffEffect("Poof");
    EffectPool pool;
    pool.Prepare(*puff, 2);
    EXPECT_EQ(pool.waiting(), 2);
    EXPECT_EQ(InScene("Poof(Clone)"), 0);

    auto a = pool.Spawn(*puff, {0, 0, 0});
    auto b = pool.Spawn(*puff, {5, 0, 0});
    auto c = pool.Spawn(*puff, {9, 0, 0});  // more than were prepared: a new copy
    EXPECT_FALSE(a.Is(b) || b.Is(c) || a.Is(c));
    EXPECT_EQ(InScene("Poof(Clone)"), 3);
    Frames(30);
    EXPECT_EQ(InScene("Poof(Clone)"), 0);
    EXPECT_EQ(pool.waiting(), 3);
}

TEST_F(EffectPoolTest, ACopyThatNeverEndsOrIsDestroyedIsNotHandedOutAgain) {
    auto bare = MakePrefab("Bare", [] { return GameObject::Create("Bare"); });
    auto puff = MakePuffEffect("Poof");
    EffectPool pool;
    auto forever = pool.Spawn(*bare, {});
    EXPECT_FALSE(pool.Spawn(*bare, {}).Is(forever));
    EXPECT_EQ(InScene("Bare(Clone)"), 2);

    auto destroyed = pool.Spawn(*puff, {});
    Destroy(destroyed);
    Frames(1);
    EXPECT_FALSE(destroyed);
    auto next = pool.Spawn(*puff, {});
    EXPECT_FALSE(next.Is(destroyed));
    EXPECT_TRUE(next);
}

TEST_F(EffectPoolTest, PlayingCopiesEndAsUsualWhenThePoolGoesFirst) {
    auto puff = MakePuffEffect("Poof");
    Ref<GameObject> copy;
    {
        EffectPool pool;
        copy = pool.Spawn(*puff, {});
    }
    Frames(30);
    EXPECT_FALSE(copy);  // destroyed, as an unpooled copy is
}
