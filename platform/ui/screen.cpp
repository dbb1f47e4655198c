/*
 * Holds the surface size, 1080 by 1920 at first, and stores a new one before updating the
 * canvases, so they find it.
 */
#include "platform/ui/screen.h"

#include <algorithm>

#include "platform/ui/canvas.h"

namespace engine {

namespace {
int gWidth = 1080;
int gHeight = 1920;
}  // namespace

namespace Screen {
int width() {
    return gWidth;
}
int height() {
    return gHeight;
}
void SetSize(int width, int height) {
    gWidth = std::max(1, width);
    gHeight = std::max(1, height);
    Canvas::ForceUpdateCanvases();
}
}  // namespace Screen

}  // namespace engine
