// What an animator is playing: read by behaviours and by the renderer that poses the model.
#pragma once

#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    std::string_view name;
    int nameHash = 0;
    // Plays completed so far plus the fraction of the current one (a looping state's pose is at the
    // fractional part; a state that does not loop holds its last pose from 1 on).
    float normalizedTime = 0.0f;
    float length = 0.0f;
    bool loop = true;

    bool IsName(std::string_view n) const { return name == n; }
};

}  // namespace engine
