/*
 * Dispatch and refusal logic of the plain channel, which the typed channels inherit: a depth count
 * marks a running dispatch, and a change attempted meanwhile sets a flag and throws.
 */
#include "kit/events/observable.h"

#include <string>

#include "platform/log/log.h"

namespace Kelvo::Events {

Observable<>::Observable(ObserverType type) : _ObserverType(type) {}

void Observable<>::Fire() {
    DispatchScope scope(*this);
    _actions.ForEachAudible([&](const Action<>& procedure) {
        procedure();
        StopIfChangedDuringDispatch();
    });
}

bool Observable<>::Validate(ObserverType type) {
    if (type == _ObserverType) return true;
    LogWarning(type);
    return false;
}

void Observable<>::LogWarning(ObserverType type) {
    std::string text = "<color=red>ERROR: </color> Registering/Un-Registering Invalid Observer of type '";
    text += ObserverTypeName(type);
    text += "', type must be '";
    text += ObserverTypeName(_ObserverType);
    text += "'";
    engine::Log::Warning(text);
}

void Observable<>::RefuseDuringDispatch() {
    if (_dispatchDepth == 0) return;
    // Stays set until the outermost dispatch ends, so with nested dispatches each enclosing one
    // stops too, even if an observer in between catches the error.
    _changedDuringDispatch = true;
    ThrowChangedDuringDispatch();
}

void Observable<>::ThrowChangedDuringDispatch() {
    throw std::logic_error("Observable: observers were added or removed while the channel was dispatching");
}

}  // namespace Kelvo::Events
