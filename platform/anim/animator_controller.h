// The definition of an animation state machine, shared by every animator that plays it: integer and
// trigger parameters, states (the first one added is the default), transitions between states and
// from any state, and state behaviours. Built in code by the scene that owns the model.
//
//   auto c = std::make_shared<AnimatorController>("Walker");
//   c->AddInteger("MovementType");
//   c->AddTrigger("Run");
//   c->AddState("Idle");
//   c->AddState("Run", 0.8f);
//   c->AddTransition("Idle", "Run").If("Run");
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_state.h"

namespace engine {

enum class AnimatorParameterType { Int, Trigger };

struct AnimatorParameter {
    std::string name;
    int id = 0;
    AnimatorParameterType type = AnimatorParameterType::Int;
    int defaultValue = 0;
};

class AnimatorController {
  public:
    explicit AnimatorController(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }

    void AddInteger(std::string name, int defaultValue = 0);
    void AddTrigger(std::string name);
    AnimatorState& AddState(std::string name, float length = 1.0f, bool loop = true);
    void SetDefaultState(std::string_view name);
    // Both throw std::invalid_argument naming the controller and the state when a state is unknown.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    AnimatorTransition& AddAnyStateTransition(std::string_view to);
    void AddBehaviour(std::string_view state, std::shared_ptr<StateMachineBehaviour> behaviour);
    template <class T, class... Args>
    std::shared_ptr<T> AddBehaviour(std::string_view state, Args&&... args) {
        auto b = std::make_shared<T>(std::forward<Args>(args)...);
        AddBehaviour(state, b);
        return b;
    }

    // Throws std::invalid_argument naming the controller, the transition and the parameter when a
    // condition names a missing parameter or one of the wrong kind, or a transition could never wait
    // for anything (no condition, no exit time); also when there is no state.
    void Validate() const;

    const std::vector<AnimatorParameter>& parameters() const { return _parameters; }
    const std::deque<AnimatorState>& states() const { return _states; }
    const std::deque<AnimatorTransition>& anyStateTransitions() const { return _anyState; }
    int defaultState() const { return _default; }
    // Index of the state with that name, or -1.
    int FindState(std::string_view name) const;
    const AnimatorParameter* FindParameter(int id) const;

  private:
    int RequireState(std::string_view name) const;
    void AddParameter(std::string name, AnimatorParameterType type, int defaultValue);

    std::string _name;
    std::vector<AnimatorParameter> _parameters;
    std::deque<AnimatorState> _states;
    std::deque<AnimatorTransition> _anyState;
    int _default = 0;
};

}  // namespace engine
