// Test fixture: a clean engine (no scene, time at zero, scale 1), reset again afterwards.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/random/random.h"

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::SceneManager::ClearBuild();
        engine::Random::InitState(1);
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::SceneManager::ClearBuild();
    }
    // Advances whole frames at a fixed frame time.
    static void Frames(int n, float frameSeconds = 0.02f) {
        for (int i = 0; i < n; ++i) engine::Engine::FrameSeconds(frameSeconds);
    }

    engine::LogCapture log;
};
