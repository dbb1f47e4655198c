/*
 * Builds a state machine from names and stores it as numbers: parameter names become hashes and
 * transition targets become state indexes, which animators use while playing. Adding rejects
 * repeated parameters, repeated states and unknown state names at once. Validate makes the checks
 * that need the whole definition, and Animator::SetController runs it before accepting a
 * controller. States must therefore exist before transitions or behaviours name them, while
 * conditions may name parameters added later.
 */
#include "platform/anim/animator_controller.h"

#include <stdexcept>

#include "platform/anim/animator.h"

namespace engine {

void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, int defaultValue) {
    const int id = Animator::StringToHash(name);
    // Compares hashes, so a different name with the same hash is refused too; animators look
    // parameters up by id alone and could not tell the two apart.
    if (FindParameter(id))
        throw std::invalid_argument("Animator controller '" + _name + "' already has a parameter '" + name +
                                    "'");
    _parameters.push_back({std::move(name), id, type, defaultValue});
}

void AnimatorController::AddInteger(std::string name, int defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Int, defaultValue);
}

void AnimatorController::AddTrigger(std::string name) {
    AddParameter(std::move(name), AnimatorParameterType::Trigger, 0);
}

AnimatorState& AnimatorController::AddState(std::string name, float length, bool loop) {
    if (FindState(name) >= 0)
        throw std::invalid_argument("Animator controller '" + _name + "' already has a state '" + name + "'");
    // Growing a deque at its end keeps references to earlier states valid, so callers may hold the
    // returned one while adding more. The hash is taken before name is moved away.
    AnimatorState& s = _states.emplace_back();
    s.nameHash = Animator::StringToHash(name);
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    return s;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::RequireState(std::string_view name) const {
    const int index = FindState(name);
    if (index < 0)
        throw std::invalid_argument("Animator controller '" + _name + "' has no state '" + std::string(name) +
                                    "'");
    return index;
}

void AnimatorController::SetDefaultState(std::string_view name) {
    _default = RequireState(name);
}

// The transition is kept with its source state in the order of the calls, which is the order Step
// tests them in. The returned reference is where the caller adds conditions.
AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    const int source = RequireState(from);
    AnimatorTransition& t = _states[source].transitions.emplace_back();
    t.destination = RequireState(to);
    return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    // Resolved before the list grows, so an unknown name leaves it unchanged.
    const int destination = RequireState(to);
    AnimatorTransition& t = _anyState.emplace_back();
    t.destination = destination;
    return t;
}

void AnimatorController::AddBehaviour(std::string_view state,
                                      std::shared_ptr<StateMachineBehaviour> behaviour) {
    // Animators that share this controller also share the behaviour object, so data kept in it is
    // common to them all.
    _states[RequireState(state)].behaviours.push_back(std::move(behaviour));
}

const AnimatorParameter* AnimatorController::FindParameter(int id) const {
    for (const auto& p : _parameters)
        if (p.id == id) return &p;
    return nullptr;
}

void AnimatorController::Validate() const {
    // The default index starts at 0, which points to a state only once one has been added.
    if (_states.empty()) throw std::invalid_argument("Animator controller '" + _name + "' has no state");
    auto check = [&](const std::string& from, const AnimatorTransition& t) {
        const std::string where = "Animator controller '" + _name + "': transition '" + from + "' -> '" +
                                  _states[t.destination].name + "'";
        if (t.conditions.empty() && !t.hasExitTime)
            throw std::invalid_argument(where + " has no condition and no exit time");
        for (const auto& c : t.conditions) {
            const AnimatorParameter* p = FindParameter(c.parameterId);
            if (!p) throw std::invalid_argument(where + " uses unknown parameter '" + c.parameter + "'");
            // Taking a transition sets the parameters of its If conditions to 0, which would wipe
            // an integer's value, while the other modes compare numbers and so need an integer.
            const bool wantsTrigger = c.mode == AnimatorCondition::Mode::If;
            if (wantsTrigger && p->type != AnimatorParameterType::Trigger)
                throw std::invalid_argument(where + " uses integer parameter '" + c.parameter +
                                            "' as a trigger");
            if (!wantsTrigger && p->type != AnimatorParameterType::Int)
                throw std::invalid_argument(where + " compares trigger '" + c.parameter + "' as an integer");
        }
    };
    // The first fault found is thrown, so later ones show up only after it is corrected.
    for (const auto& t : _anyState) check("Any State", t);
    for (const auto& s : _states)
        for (const auto& t : s.transitions) check(s.name, t);
}

}  // namespace engine
