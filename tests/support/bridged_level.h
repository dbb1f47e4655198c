// Level 1 as the run's window tests play it: every gap bridged on the centre line, so the fish runs
// straight down the middle onto whatever a test lays there, and PLAY tapped in the window.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "client/sdl_mouse_script.h"
#include "client/window_client.h"
#include "config/game_config.h"
#include "content/content_catalog.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "scenes/level_scene.h"
#include "support/png_shot.h"

namespace bridged_level {

// Registers the loader and level 1 with every gap bridged and `layout` on the track.
inline void Register(scenes::LevelLayout layout) {
    content::RegisterContent();
    engine::SceneManager::RegisterScene(0, "Loader", [] {});
    engine::SceneManager::RegisterScene(1, "Level 1", [layout] {
        auto config = std::make_shared<GameConfig>(*scenes::SharedConfig());
        config->ConnectorXRange = {0.0f, 0.0f};
        config->DualConnectorProbability = 0.0f;
        scenes::BuildLevelScene(1, {config, layout});
    });
}

inline engine::Vec2 PlayButtonCentre() {
    engine::Canvas::ForceUpdateCanvases();
    return engine::FindGameObject("PlayButton")->GetComponent<engine::RectTransform>()->ScreenCenter();
}

// Presses PLAY with the mouse on frame 5 and lets go on frame 6, in a window `windowHeight` high.
inline void TapPlayWithTheMouse(int frame, int windowHeight) {
    if (frame != 5 && frame != 6) return;
    const engine::Vec2 c = PlayButtonCentre();
    engine::PushMouseEvent(frame == 5 ? engine::PointerEventKind::Down : engine::PointerEventKind::Up,
                           static_cast<int>(c.x), windowHeight - static_cast<int>(c.y));
}

// Plays the level with `layout` in a `width` x `height` window for `frames` frames, PLAY tapped,
// and reads the last frame back from `dir / name` (also kept in REEF_SHOT_DIR when that is set).
inline PngShot Shoot(const scenes::LevelLayout& layout, int width, int height, int frames,
                     const std::filesystem::path& dir, const std::string& name) {
    engine::Engine::Reset();
    engine::EventSystem::Reset();
    Register(layout);
    engine::SceneManager::LoadSceneNow(1);
    engine::WindowOptions o;
    o.width = width;
    o.height = height;
    o.frames = frames;
    o.screenshotPath = (dir / name).string();
    o.beforeFrame = [height](int frame) { TapPlayWithTheMouse(frame, height); };
    EXPECT_EQ(engine::WindowClient::Run(o), 0);
    if (const char* keep = std::getenv("REEF_SHOT_DIR"))
        std::filesystem::copy_file(o.screenshotPath, std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    return PngShot::Load(o.screenshotPath);
}

}  // namespace bridged_level
