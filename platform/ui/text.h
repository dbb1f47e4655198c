// A line or block of text drawn inside its rectangle.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
  public:
    Text() { color = Rgba::Black(); }

    std::string text;
    // In canvas units.
    int32_t fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Kept on one line: drawn smaller than fontSize where it would be wider than its rectangle.
    bool fitToBox = false;
    // Width of a dark outline around the letters, as a share of their size (0: the usual look).
    float outline = 0.0f;
};

}  // namespace engine
