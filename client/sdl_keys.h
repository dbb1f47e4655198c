// SDL key codes to the engine's keys.
#pragma once

#include "platform/ui/key.h"

namespace engine {

// Key::None for keys the game does not know.
Key KeyFromSdlScancode(int scancode);

}  // namespace engine
