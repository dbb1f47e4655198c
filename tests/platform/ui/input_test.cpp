#include <gtest/gtest.h>

#include <stdexcept>

#include "ui_test.h"

using namespace engine;

TEST_F(UiTest, KeyDownHoldsForTheOneFrameInWhichTheKeyWentDown) {
    Input::InjectKeyDown(Key::Space);
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));  // not before the frame that delivers it
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    Input::InjectKeyDown(Key::Space);  // key repeat
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    Input::InjectKeyUp(Key::Space);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));

    // Down and up between two frames still counts as a press.
    Input::InjectKeyDown(Key::Return);
    // The key is no longer held when the frame runs, so a press this short shows only in the down
    // flag.
    Input::InjectKeyUp(Key::Return);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Return));
    EXPECT_FALSE(Input::GetKey(Key::Return));
}

TEST_F(UiTest, AnArrowTappedBetweenTwoFramesStillPushesItsAxis) {
    // A key sent to the window (down, then up at once) often lands between two frames.
    Input::InjectKeyDown(Key::LeftArrow);
    Input::InjectKeyUp(Key::LeftArrow);
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

TEST_F(UiTest, AxesEaseTowardsTheHeldKeysAndSnapThroughRestOnReversal) {
    Input::InjectKeyDown(Key::D);
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    // The axis moves 3 units a second, so 0.1 s gives 0.3; the five frames below would reach 1.8
    // but stop at 1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    Input::InjectKeyUp(Key::D);
    Input::InjectKeyDown(Key::LeftArrow);
    Input::InjectKeyDown(Key::W);
    Frames(1, 0.1f);
    // On reversal the value drops from 1 to 0 at once and then eases by 0.3; without the snap it
    // would be 0.7.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-5f);
    Input::InjectKeyDown(Key::RightArrow);  // both ways at once: no direction
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-5f);
    EXPECT_THROW(Input::GetAxis("Jump"), std::invalid_argument);
}
