// Base of every scene component. The engine drives the lifecycle: Awake when created (after the
// whole scene or template has been wired), OnEnable/OnDisable, Start once before the first update,
// Update, FixedUpdate, LateUpdate, OnDestroy. Errors escaping a callback are caught and logged by the
// engine with the component and callback named; the frame goes on.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const;
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    // False once the component or its object has been destroyed.
    bool IsAlive() const;

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    // A reference to this component as its own type.
    template <class T>
    Ref<T> Self() {
        return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
    }

    // Timed routines: the first part runs at once; the rest resumes at frame boundaries. A routine is
    // dropped when this component is destroyed or its object deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Delayed invocation of a method exposed by name; dropped with the component.
    void Invoke(std::string_view method, float delaySeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    // Engine use: runs an exposed method; throws if none has that name.
    void CallExposed(std::string_view method);

    // Lifecycle callbacks. The defaults of the per-frame ones tell the engine the component has none,
    // so it stops walking the component in that phase.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() { _phases &= ~kUpdatePhase; }
    virtual void FixedUpdate() { _phases &= ~kFixedPhase; }
    virtual void LateUpdate() { _phases &= ~kLatePhase; }
    virtual void OnDestroy() {}

    // Contacts, dispatched after each physics step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // Type name for log lines.
    std::string TypeName() const;

  protected:
    // Makes a method callable by name through Invoke.
    void ExposeMethod(std::string name, std::function<void()> method);

  private:
    friend class GameObject;
    friend struct Lifecycle;
    friend struct ScheduleBook;

    static constexpr unsigned kUpdatePhase = 1, kFixedPhase = 2, kLatePhase = 4;
    [[noreturn]] void ThrowNotAttached() const;

    // What the engine tests in every phase of every frame comes first, beside the object pointer,
    // so that testing a component reads one cache line of it.
    std::shared_ptr<GameObject> _owner;
    unsigned _phases = kUpdatePhase | kFixedPhase | kLatePhase;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false;  // OnEnable has run and OnDisable has not
    bool _startQueued = false;
    bool _started = false;
    bool _destroyed = false;
    // Routines and invocations listed for this component (finished ones until the next sweep), so
    // that stopping them all costs nothing for the many components that never had any.
    int _listedRoutines = 0;
    int _listedInvokes = 0;
    std::unordered_map<std::string, std::function<void()>> _exposed;
};

}  // namespace engine

#include "platform/core/game_object.h"

namespace engine {
// Inline: the engine asks these of every component in every phase of every frame.
inline GameObject& Component::gameObject() const {
    if (!_owner) ThrowNotAttached();
    return *_owner;
}
inline bool Component::IsAlive() const {
    return !_destroyed && _owner && _owner->IsAlive();
}
inline bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroyed && _owner && _owner->activeInHierarchy();
}
template <class T>
Ref<T> Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject().GetComponentInChildren<T>(includeInactive);
}
}  // namespace engine
