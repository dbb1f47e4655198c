/*
 * Stores a condition's parameter as text for error messages and as a hash for lookup, returning
 * the transition for chaining.
 */
#include "platform/anim/animator_transition.h"

#include "platform/anim/animator.h"

namespace engine {

AnimatorTransition& AnimatorTransition::Add(AnimatorCondition::Mode mode, std::string_view parameter,
                                            int threshold) {
    conditions.push_back({mode, std::string(parameter), Animator::StringToHash(parameter), threshold});
    return *this;
}

}  // namespace engine
