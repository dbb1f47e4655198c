// The level's modifier manager: the one component per level scene that applies pick-up effects,
// and the holder of the steering state that racers read whenever they place their body.
//
// While enabled it listens to the fish hub's OnModifierTriggered. freezScreen, speedUp and sizedUp
// repeat their step N times in one call, N being how many of 0, 0.1, 0.2, ... (added up in single
// precision) are at most the pick-up's time: 6 for 0.5 s, 10 for 1 s, 31 for 3 s.
#pragma once

#include "game/hub/steering_state.h"
#include "kit/fish_events/fish_kind.h"
#include "kit/fish_events/modifier_type.h"

class ModificationManager : public SteeringState {
  public:
    ModificationManager();

    // The live manager of the scene; reads as absent once its scene is gone.
    static engine::Ref<ModificationManager> Instance;

    engine::Ref<engine::GameObject> playerToModify;
    // Full-screen panel shown while the screen is frozen.
    engine::Ref<engine::GameObject> freezePanel;

  private:
    // Loop counter of the repeated effects; back at 0 after every loop.
    float timer = 0.0f;

  public:
    // The fish's kind when it was last sized up; the normalisation leaves the kind as it is.
    FishKind currentFishKind = FishKind::nemo;
    // Steering state: invertControls mirrors the racer's sideways position; any other value steers
    // normally. Each scene starts from the value its scene gives.
    ModifierType modifier = ModifierType::freezScreen;
    bool SteeringInverted() const override { return modifier == ModifierType::invertControls; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Applies one pick-up's effect.
    void Modifiying(ModifierType modifierType, float modifiedTime, float modifiedValue);
    // Undo steps, each invoked by name after a delay.
    void RevertFreezScreen();
    void NormalizedSize();

  private:
    // Runs `step` N times for `modifiedTime` (see above), then puts the counter back to 0.
    template <class Step>
    void Repeat(float modifiedTime, Step step);
};
