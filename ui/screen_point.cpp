/*
 * Projects a world point through the main camera at the current screen shape; nothing is cached,
 * so each call reflects the present view.
 */
#include "ui/screen_point.h"

#include <algorithm>

#include "platform/render_model/camera.h"
#include "platform/ui/screen.h"

namespace ui_screen {

std::optional<engine::Vec2> ViewportPointOf(const engine::GameObject& target, engine::Vec3 offset) {
    auto camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    // A height of 0 counts as 1, avoiding division by zero; 1080 by 1920 gives 0.5625.
    const float aspect = static_cast<float>(engine::Screen::width()) /
                         static_cast<float>(std::max(1, engine::Screen::height()));
    const engine::Vec3 v = camera->WorldToViewportPoint(target.transform().position() + offset, aspect);
    if (v.z <= 0.0f) return std::nullopt;
    return engine::Vec2{v.x, v.y};
}

}  // namespace ui_screen
