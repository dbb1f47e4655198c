// The level's modifier manager: the one component per level scene that applies pick-up effects,
// and the holder of the steering state that racers read whenever they place their body.
#pragma once

#include "kit/fish_events/fish_kind.h"
#include "kit/fish_events/modifier_type.h"
#include "platform/core/component.h"

class ModificationManager : public engine::Component {
  public:
    // The live manager of the scene; reads as absent once its scene is gone.
    static engine::Ref<ModificationManager> Instance;

    engine::Ref<engine::GameObject> playerToModify;
    // Full-screen panel shown while the screen is frozen.
    engine::Ref<engine::GameObject> freezePanel;

  private:
    // Loop counter of the repeated effects; back at 0 after every loop.
    float timer = 0.0f;

  public:
    FishKind currentFishKind = FishKind::nemo;
    // Steering state: invertControls mirrors the racer's sideways position; any other value steers
    // normally. Each scene starts from the value its scene gives.
    ModifierType modifier = ModifierType::freezScreen;

    void Awake() override;
};
