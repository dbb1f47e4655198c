// A state of an animation state machine: the clip it stands for (its length and whether it loops),
// the transitions out of it and the behaviours told when it is entered and left.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator_transition.h"

namespace engine {

class StateMachineBehaviour;

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    float length = 1.0f;  // seconds of one play at speed 1
    bool loop = true;
    std::deque<AnimatorTransition> transitions;  // deque: references stay valid while more are added
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
};

}  // namespace engine
