// The game's area of the window: the portrait reference shape (1080 x 1920) is kept by centring a
// 9:16 area with bars at the sides when the window is wider than that; a narrower window is used
// whole (the canvases give the extra height to the layout). Also the mapping from window pixels
// (origin top-left) to the game's screen (origin bottom-left of that area, y up).
#pragma once

#include "platform/math/vec.h"
#include "render/scene_renderer.h"

namespace engine {

inline constexpr float kReferenceAspect = 1080.0f / 1920.0f;

Viewport GameViewport(int windowWidth, int windowHeight);
// A window pixel position (from the top left) in the game's screen coordinates.
Vec2 WindowToScreen(Vec2 windowPixel, const Viewport& viewport, int windowHeight);

}  // namespace engine
