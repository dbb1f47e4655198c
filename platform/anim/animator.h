// Plays an animation state machine on a scene object: integer parameters and triggers set by id
// (StringToHash of the name), a playback speed, and the current state with its normalized time,
// which the renderer reads to pose the model. Animators advance once per frame, after the routines
// and beside the tweens, in scaled game time times `speed`; each step takes at most one transition
// (any-state transitions first, then the current state's, in the order they were added). A trigger
// stays set until a transition uses it or it is reset.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/animator_state_info.h"
#include "platform/core/component.h"

namespace engine {

class Animator : public Component {
  public:
    ~Animator() override;

    // A stable id for a parameter or state name (32-bit FNV-1a), the same on every machine.
    static int StringToHash(std::string_view name);

    // Validates the controller (std::invalid_argument on a fault), resets the parameters to their
    // defaults; the default state is entered at the next step.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return _controller.get(); }

    // An id the controller does not define (or no controller) logs a warning and changes nothing.
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    // Whether the trigger is set and not yet used.
    bool GetTrigger(int id) const;

    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;
    // Empty before the first step.
    std::string_view currentStateName() const;
    float normalizedTime() const { return GetCurrentAnimatorStateInfo().normalizedTime; }

    // Engine use (and tools): advances by `deltaSeconds` of game time, then takes at most one transition.
    void Step(float deltaSeconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Value {
        int id;
        AnimatorParameterType type;
        int value;
    };
    Value* FindValue(int id, const char* operation);
    const Value* FindValue(int id) const;
    bool Holds(const AnimatorTransition& t) const;
    void Take(const AnimatorController& controller, const AnimatorTransition& t);
    void Enter(int state);
    void Notify(bool enter);

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<Value> _values;
    int _state = -1;
    float _time = 0.0f;  // seconds played in the current state, times speed
    float _speed = 1.0f;
};

}  // namespace engine
