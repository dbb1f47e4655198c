/*
 * Keeps the fish layer's events in one process-wide struct, and each accessor returns a reference
 * into it, so code that adds listeners and code that raises meet on the same event.
 */
#include "kit/fish_events/events_manager.h"

namespace {

struct Events {
    Evt<> OnGameOver;
    Evt<> OnPauseGame;
    Evt<> OnLevelComplete;
    Evt<> OnEatingFish;
    Evt<FishKind> OnTransform;
    Evt<FishKind> OnDeform;
    Evt<ModifierType, float, float> OnModifierTriggered;
};

// Never destroyed, like the racing hub: listeners stay valid until the process ends.
Events& Hub() {
    // A function-local static is initialised once even if several threads arrive together, and no
    // destructor runs for the heap object at exit.
    static Events* events = new Events();
    return *events;
}

}  // namespace

Evt<>& EventsManager::OnGameOver() {
    return Hub().OnGameOver;
}
Evt<>& EventsManager::OnPauseGame() {
    return Hub().OnPauseGame;
}
Evt<>& EventsManager::OnLevelComplete() {
    return Hub().OnLevelComplete;
}
Evt<>& EventsManager::OnEatingFish() {
    return Hub().OnEatingFish;
}
Evt<FishKind>& EventsManager::OnTransform() {
    return Hub().OnTransform;
}
Evt<FishKind>& EventsManager::OnDeform() {
    return Hub().OnDeform;
}
Evt<ModifierType, float, float>& EventsManager::OnModifierTriggered() {
    return Hub().OnModifierTriggered;
}
