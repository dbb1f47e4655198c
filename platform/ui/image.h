// A filled rectangle, optionally showing a named sprite, tinted by its colour.
#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace engine {

class Image : public Graphic {
  public:
    // Name of the sprite the renderer draws; empty draws a plain rectangle of the colour.
    std::string sprite;
};

}  // namespace engine
