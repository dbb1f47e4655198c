// Clips what lies below its object to the object's rectangle: the renderer draws children only inside
// it (a scroll view's viewport), and the pointer cannot reach a child outside it.
#pragma once

#include "platform/core/component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
