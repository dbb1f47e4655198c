/*
 * Holds a key through the injected input state, lets frames run, and compares how far the mover
 * travelled with a step along its own axes. Input state is shared by the whole process, so the
 * fixture clears it before and after each test.
 */
#include "fish/player_movement.h"

#include <gtest/gtest.h>

#include "platform/core/objects.h"
#include "platform/ui/input.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class PlayerMovementTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        mover = GameObject::Create("TestMover")->AddComponent<PlayerMovement>();
        // A quarter turn separates local from world axes: W must move it along world +x, so code
        // that ignored the rotation would fail.
        mover->transform().SetRotation(Quat::Euler(0.0f, 90.0f, 0.0f));  // its own z is world +x
    }
    void TearDown() override {
        Input::Reset();
        EngineTest::TearDown();
    }
    Ref<PlayerMovement> mover;
};

struct KeyCase {
    Key key;
    Vec3 localDirection;
};

class PlayerMovementKeyTest : public PlayerMovementTest, public ::testing::WithParamInterface<KeyCase> {};

}  // namespace

TEST_P(PlayerMovementKeyTest, AHeldKeyMovesItAlongItsOwnAxisAtItsSpeed) {
    const KeyCase& c = GetParam();
    Input::InjectKeyDown(c.key);
    Frames(30);  // the axis has eased to full
    const Vec3 before = mover->transform().position();
    Frames(1);
    const Vec3 step = mover->transform().position() - before;
    // Speed 2 over a 0.02 s frame gives a 0.04 step.
    const Vec3 expected = mover->transform().TransformDirection(c.localDirection) * (2.0f * 0.02f);
    EXPECT_NEAR(Distance(step, expected), 0.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Keys, PlayerMovementKeyTest,
                         ::testing::Values(KeyCase{Key::D, {1, 0, 0}}, KeyCase{Key::LeftArrow, {-1, 0, 0}},
                                           KeyCase{Key::W, {0, 0, 1}}, KeyCase{Key::DownArrow, {0, 0, -1}}));

TEST_F(PlayerMovementTest, WithNoKeysItStaysPut) {
    // Raised so that a stray axis value would show, up to 0.2 a frame.
    mover->speed = 10.0f;
    Frames(20);
    EXPECT_EQ(mover->transform().position(), Vec3{});
    EXPECT_EQ(mover->move(), Vec3{});
}
