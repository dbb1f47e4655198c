/*
 * Gives a component access to its object's data, passes changes of its enabled flag on to the
 * lifecycle, and hands routines and delayed calls to the Scheduler. Methods to be called by name
 * are stored first by ExposeMethod and looked up by CallExposed when they run.
 */
#include "platform/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/core/engine_internal.h"

namespace engine {

std::string DemangledTypeName(const std::type_info& info) {
    int status = 0;
    char* name = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : info.name();
    // The demangler allocates its result with malloc, so it must go back through free; after a
    // failure the pointer is null and free does nothing.
    std::free(name);
    return out;
}

void Component::ThrowNotAttached() const {
    throw MissingReferenceError(TypeName() + " is not attached to a scene object");
}

// Goes through gameObject(), as the accessors below do, so it throws MissingReferenceError while
// the component has no owner.
Transform& Component::transform() const {
    return gameObject().transform();
}
const std::string& Component::name() const {
    return gameObject().name;
}
const std::string& Component::tag() const {
    return gameObject().tag;
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject().CompareTag(t);
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    // Before Awake, after destruction or on an inactive object only the flag changes, and neither
    // Enable nor Disable is run from here.
    if (!_awoken || _destroyed || !_owner || !_owner->activeInHierarchy()) return;
    if (value)
        Lifecycle::Enable(*this);
    else
        Lifecycle::Disable(*this);
}

std::string Component::TypeName() const {
    // The class name without its namespaces reads best in log lines.
    std::string full = DemangledTypeName(typeid(*this));
    // Keeps what follows the last "::", so "engine::AudioSource" becomes "AudioSource"; a name
    // without one is returned whole.
    size_t cut = full.rfind("::");
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Scheduler::Start(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) {
    Scheduler::Stop(handle);
}
void Component::StopAllCoroutines() {
    Scheduler::StopAll(*this);
}

void Component::ExposeMethod(std::string methodName, std::function<void()> method) {
    // Exposing a name again replaces the earlier method.
    _exposed[std::move(methodName)] = std::move(method);
}

void Component::CallExposed(std::string_view method) {
    auto it = _exposed.find(std::string(method));
    if (it == _exposed.end())
        throw std::invalid_argument("Trying to invoke method " + TypeName() + "." + std::string(method) +
                                    " which does not exist");
    it->second();
}

// The name is not checked here: a method that was not exposed shows up only when CallExposed
// throws.
void Component::Invoke(std::string_view method, float delaySeconds) {
    Scheduler::AddInvoke(*this, method, SecondsToUs(delaySeconds));
}
void Component::CancelInvoke() {
    Scheduler::CancelInvokes(*this, {}, true);
}
void Component::CancelInvoke(std::string_view method) {
    Scheduler::CancelInvokes(*this, method, false);
}
bool Component::IsInvoking(std::string_view method) const {
    return Scheduler::IsInvoking(*this, method);
}

}  // namespace engine
