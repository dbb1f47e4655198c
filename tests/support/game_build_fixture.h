// Test fixture: the game's whole build registered, over settings kept in memory, default physics
// settings, vibration reset and silent audio.
#pragma once

#include <gtest/gtest.h>

#include "platform/audio/audio_backend.h"
#include "platform/physics/physics.h"
#include "platform/settings/settings.h"
#include "platform/vibration/vibration.h"
#include "scenes/game_build.h"

class GameBuildTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Settings::Open(":memory:");
        engine::Physics::ResetSettings();
        engine::Vibration::ResetForTests();
        engine::Audio::UseSilentBackend();
        scenes::RegisterGameBuild();
    }
    void TearDown() override { engine::Physics::ResetSettings(); }
};
