// Marks a fish on the track (tagged "Npc") with its kind, which decides whether the player eats it
// or dies on it.
#pragma once

#include "kit/fish_events/fish_kind.h"
#include "platform/core/component.h"

class FishSetup : public engine::Component {
  public:
    FishSetup() = default;
    explicit FishSetup(FishKind kind) : fishKind(kind) {}

    FishKind fishKind = FishKind::nemo;
};
