// A transition of an animation state machine: where it leads and what must hold for it to be taken.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorCondition {
    enum class Mode { If, Equals, NotEqual, Greater, Less };
    Mode mode = Mode::If;  // If: the trigger is set (and is consumed when the transition is taken)
    std::string parameter;
    int parameterId = 0;
    int threshold = 0;
};

struct AnimatorTransition {
    int destination = -1;  // state index in the controller
    std::vector<AnimatorCondition> conditions;
    // With an exit time, the transition also waits until the state has played that much (normalized
    // time, unwrapped: 1 is the end of the first play).
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Any-state transitions only: whether it may re-enter the state it leads to.
    bool canTransitionToSelf = false;

    AnimatorTransition& If(std::string_view trigger) { return Add(AnimatorCondition::Mode::If, trigger, 0); }
    AnimatorTransition& Equals(std::string_view p, int v) {
        return Add(AnimatorCondition::Mode::Equals, p, v);
    }
    AnimatorTransition& NotEqual(std::string_view p, int v) {
        return Add(AnimatorCondition::Mode::NotEqual, p, v);
    }
    AnimatorTransition& Greater(std::string_view p, int v) {
        return Add(AnimatorCondition::Mode::Greater, p, v);
    }
    AnimatorTransition& Less(std::string_view p, int v) { return Add(AnimatorCondition::Mode::Less, p, v); }
    AnimatorTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
    AnimatorTransition& ToSelf(bool allowed = true) {
        canTransitionToSelf = allowed;
        return *this;
    }

  private:
    AnimatorTransition& Add(AnimatorCondition::Mode mode, std::string_view parameter, int threshold);
};

}  // namespace engine
