/*
 * Steps the enabled animators from one engine hook and runs the state machine of each. The shared
 * controller is only read here; what changes during play (parameter values, state index, clock)
 * sits in the animator. Step advances the clock, tests transitions with Holds and hands the first
 * match to Take, which leaves the old state and enters the new one. Behaviours run in the middle
 * of this and may change the animator, so the order of assignments around Notify matters.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "platform/anim/state_machine_behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/log/log.h"

namespace engine {

namespace {

// Enabled animators. Never freed, so that animators destroyed during shutdown can still leave it.
std::vector<Animator*>& Registry() {
    static auto* list = new std::vector<Animator*>();
    return *list;
}

// The animators being stepped this frame; one that leaves the registry meanwhile is blanked here.
std::vector<Animator*>& Batch() {
    static auto* list = new std::vector<Animator*>();
    return *list;
}

void StepAll() {
    auto& batch = Batch();
    // Works on a copy, because enabling or disabling an animator during a step changes the
    // registry and would break a walk over it. An animator enabled meanwhile waits for the next
    // call.
    batch.assign(Registry().begin(), Registry().end());
    const float dt = Time::deltaTime();
    for (size_t i = 0; i < batch.size(); ++i)
        if (Animator* a = batch[i]; a && a->isActiveAndEnabled()) a->Step(dt);
    batch.clear();
}

// Reached from both OnDisable and the destructor; a second call finds nothing to remove.
void Unregister(Animator* a) {
    auto& reg = Registry();
    reg.erase(std::remove(reg.begin(), reg.end(), a), reg.end());
    for (auto& b : Batch())
        if (b == a) b = nullptr;
}

}  // namespace

Animator::~Animator() {
    Unregister(this);
}

int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned char avoids sign extension above 127, and uint32_t wraps on
    // overflow where int would be undefined. The returned id may be negative.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::OnEnable() {
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::SetHook(EngineHook::Animators, StepAll);
    }
    auto& reg = Registry();
    // A duplicate entry would step this animator twice per frame.
    if (std::find(reg.begin(), reg.end(), this) == reg.end()) reg.push_back(this);
}

void Animator::OnDisable() {
    Unregister(this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Checked before anything changes, so a faulty controller throws while the current one is
    // still playing.
    if (controller) controller->Validate();
    // The exit is reported while _controller and _state still describe the old state.
    if (_controller && _state >= 0) Notify(false);
    _controller = std::move(controller);
    _values.clear();
    if (_controller)
        for (const auto& p : _controller->parameters()) _values.push_back({p.id, p.type, p.defaultValue});
    // The old index means nothing in the new controller; -1 makes Step enter the default state and
    // state queries return an empty info.
    _state = -1;
    _time = 0.0f;
}

const Animator::Value* Animator::FindValue(int id) const {
    for (const auto& v : _values)
        if (v.id == id) return &v;
    return nullptr;
}

Animator::Value* Animator::FindValue(int id, const char* operation) {
    auto* v = const_cast<Value*>(std::as_const(*this).FindValue(id));
    if (!v)
        Log::Warning("Animator on '" + name() + "': " + operation + " of a parameter with id " +
                     std::to_string(id) + " that its controller does not define");
    return v;
}

void Animator::SetInteger(int id, int value) {
    // Only an unknown id is logged; an id of a trigger is ignored silently.
    if (Value* v = FindValue(id, "SetInteger"); v && v->type == AnimatorParameterType::Int) v->value = value;
}

int Animator::GetInteger(int id) const {
    const Value* v = FindValue(id);
    return v && v->type == AnimatorParameterType::Int ? v->value : 0;
}

void Animator::SetTrigger(int id) {
    if (Value* v = FindValue(id, "SetTrigger"); v && v->type == AnimatorParameterType::Trigger) v->value = 1;
}

void Animator::ResetTrigger(int id) {
    if (Value* v = FindValue(id, "ResetTrigger"); v && v->type == AnimatorParameterType::Trigger)
        v->value = 0;
}

bool Animator::GetTrigger(int id) const {
    const Value* v = FindValue(id);
    return v && v->type == AnimatorParameterType::Trigger && v->value != 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layerIndex*/) const {
    if (!_controller || _state < 0) return {};
    const AnimatorState& s = _controller->states()[_state];
    // Time is not wrapped: 2 s into a 0.8 s state gives 2.5. A state of zero length reports 1, as
    // if played once. The name is a view into the controller's state, so it must not outlive the
    // controller.
    return {s.name, s.nameHash, s.length > 0.0f ? _time / s.length : 1.0f, s.length, s.loop};
}

std::string_view Animator::currentStateName() const {
    return GetCurrentAnimatorStateInfo().name;
}

bool Animator::Holds(const AnimatorTransition& t) const {
    if (t.hasExitTime && GetCurrentAnimatorStateInfo().normalizedTime < t.exitTime) return false;
    // All conditions must hold. An empty list passes, so a transition with just an exit time is
    // ready once that time is reached. Greater and Less are strict: Greater with threshold 3 needs
    // at least 4.
    for (const auto& c : t.conditions) {
        const Value* v = FindValue(c.parameterId);
        if (!v) return false;
        switch (c.mode) {
            case AnimatorCondition::Mode::If:
                if (v->value == 0) return false;
                break;
            case AnimatorCondition::Mode::Equals:
                if (v->value != c.threshold) return false;
                break;
            case AnimatorCondition::Mode::NotEqual:
                if (v->value == c.threshold) return false;
                break;
            case AnimatorCondition::Mode::Greater:
                if (v->value <= c.threshold) return false;
                break;
            case AnimatorCondition::Mode::Less:
                if (v->value >= c.threshold) return false;
                break;
        }
    }
    return true;
}

void Animator::Notify(bool enter) {
    // Taken once, so each behaviour gets the same snapshot. A std::exception from one is logged
    // and the next still runs.
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    for (const auto& b : _controller->states()[_state].behaviours) {
        const auto& behaviour = *b;
        try {
            if (enter)
                b->OnStateEnter(*this, info, 0);
            else
                b->OnStateExit(*this, info, 0);
        } catch (const std::exception& e) {
            Log::Error(DemangledTypeName(typeid(behaviour)) + (enter ? ".OnStateEnter: " : ".OnStateExit: ") +
                       e.what());
        }
    }
}

// State and clock are set before the notice, so behaviours that query the animator see the new
// state at its start.
void Animator::Enter(int state) {
    _state = state;
    _time = 0.0f;
    Notify(true);
}

void Animator::Take(const AnimatorController& controller, const AnimatorTransition& t) {
    // Triggers are used up before the exit notice, so one set again by an exit behaviour survives
    // for a later step. Triggers that this transition does not test stay set.
    for (const auto& c : t.conditions)
        if (c.mode == AnimatorCondition::Mode::If)
            if (Value* v = FindValue(c.parameterId, "transition")) v->value = 0;
    Notify(false);
    // The destination is an index into this controller's states, so it is entered only while that
    // controller is still in place.
    if (_controller.get() == &controller) Enter(t.destination);
}

void Animator::Step(float deltaSeconds) {
    // Held for the whole step: a behaviour may swap the controller while we walk this one.
    const std::shared_ptr<const AnimatorController> c = _controller;
    if (!c) return;
    if (_state < 0) Enter(c->defaultState());
    // Entering the default state may have replaced the controller, and _state would then not index
    // into c.
    if (_controller != c) return;
    // A negative speed runs the clock back but not below 0: at 0.1 s, a step of 0.5 s at speed -1
    // gives 0.
    _time = std::max(0.0f, _time + deltaSeconds * _speed);
    // Without the self check, an any-state transition on an integer that keeps its value would
    // restart its own destination at each step. A state's own transitions have no such check and
    // may lead back to it.
    for (const auto& t : c->anyStateTransitions())
        if ((t.canTransitionToSelf || t.destination != _state) && Holds(t)) return Take(*c, t);
    for (const auto& t : c->states()[_state].transitions)
        if (Holds(t)) return Take(*c, t);
}

}  // namespace engine
