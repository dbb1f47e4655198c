// Saves the GL framebuffer (or a part of it) as a PNG.
#pragma once

#include <string>

namespace engine {

// x, y from the bottom left. Returns false with the reason in `error`.
bool SaveScreenshot(const std::string& path, int x, int y, int width, int height, std::string& error);

}  // namespace engine
