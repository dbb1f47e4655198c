// Where a point of the world shows on the screen, for HUD elements that pop up over something in
// the world (the "+8" over an eaten fish, a pick-up's name over the fish).
#pragma once

#include <optional>

#include "platform/core/game_object.h"
#include "platform/math/vec.h"

namespace ui_screen {

// The point `offset` above `target`, seen through the main camera, as a fraction of the screen from
// its bottom-left corner (a canvas element's anchor); nullopt with no main camera or when the point
// is behind it.
std::optional<engine::Vec2> ViewportPointOf(const engine::GameObject& target, engine::Vec3 offset);

}  // namespace ui_screen
