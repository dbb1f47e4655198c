/*
 * Fits the game's area into the window and converts window pixels to it.
 */
#include "client/game_viewport.h"

#include <algorithm>
#include <cmath>

namespace engine {

Viewport GameViewport(int w, int h) {
    // Keeps the division below away from zero.
    w = std::max(1, w);
    h = std::max(1, h);
    if (static_cast<float>(w) / static_cast<float>(h) <= kReferenceAspect) return {0, 0, w, h};
    // A 1920 x 1080 window gives 607.5, rounded to 608, and bars of 656 pixels.
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * kReferenceAspect)));
    return {(w - width) / 2, 0, width, h};
}

Vec2 WindowToScreen(Vec2 p, const Viewport& vp, int windowHeight) {
    return {p.x - static_cast<float>(vp.x),
            static_cast<float>(windowHeight) - p.y - static_cast<float>(vp.y)};
}

}  // namespace engine
