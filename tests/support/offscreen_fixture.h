// Test fixture for drawing through the window client offscreen: a clean engine and pointer state,
// SDL's offscreen video driver, and a private temporary folder (also standing in for the XDG
// folders) that holds the pictures and is removed afterwards.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "support/engine_fixture.h"

class OffscreenTest : public EngineTest {
  protected:
    // `folder` names the temporary folder, so suites running at once never share one.
    explicit OffscreenTest(std::string folder) : _folder(std::move(folder)) {}

    void SetUp() override {
        EngineTest::SetUp();
        engine::EventSystem::Reset();  // no pointer left held by an earlier test
        engine::Input::Reset();
        dir = std::filesystem::temp_directory_path() / (_folder + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        for (const char* v : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
            setenv(v, dir.c_str(), 0);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;

  private:
    std::string _folder;
};
