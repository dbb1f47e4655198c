// The look of the world around the objects: ambient light, fog and the background gradient. One set
// for the process; a scene sets what it wants when it is built.
#pragma once

#include "platform/math/vec.h"

namespace engine {

struct RenderSettings {
    Rgba ambientLight{0.35f, 0.45f, 0.55f, 1.0f};
    Rgba fogColor{0.05f, 0.32f, 0.45f, 1.0f};
    float fogStart = 25.0f;  // distance from the camera where fog begins
    float fogEnd = 140.0f;   // and where it hides everything
    // Drawn behind everything; off: the camera's background colour fills the screen.
    bool gradientBackground = true;
    Rgba backgroundTop{0.10f, 0.55f, 0.70f, 1.0f};
    Rgba backgroundBottom{0.01f, 0.12f, 0.25f, 1.0f};

    static RenderSettings& Current();
};

}  // namespace engine
