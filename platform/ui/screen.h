// The size of the drawing surface in pixels. The window client sets it when the window opens or is
// resized, the headless harness sets it for tests; canvases rescale at once.
#pragma once

namespace engine {

namespace Screen {
int width();
int height();
// Sizes below one pixel are raised to one.
void SetSize(int width, int height);
}  // namespace Screen

}  // namespace engine
