// The fish layer's hub of multicast events. The events are created together at the first use of
// the hub and live for the whole process.
#pragma once

#include "kit/fish_events/evt.h"
#include "kit/fish_events/fish_kind.h"
#include "kit/fish_events/modifier_type.h"

class EventsManager {
  public:
    EventsManager() = default;

    static Evt<>& OnGameOver();
    static Evt<>& OnPauseGame();
    static Evt<>& OnLevelComplete();
    static Evt<>& OnEatingFish();
    static Evt<FishKind>& OnTransform();
    static Evt<FishKind>& OnDeform();
    // Modifier kind, duration in seconds, strength.
    static Evt<ModifierType, float, float>& OnModifierTriggered();
};
