// How a looping tween starts its next loop: from the start again, or back the way it came.
#pragma once

namespace engine {

enum class LoopType { Restart, Yoyo };

}  // namespace engine
