#include "fish/modification_manager.h"

#include "fish/interaction_controller.h"
#include "kit/fish_events/events_manager.h"
#include "platform/core/objects.h"
#include "platform/log/log.h"
#include "platform/physics/rigidbody.h"

engine::Ref<ModificationManager> ModificationManager::Instance;

namespace {

using ModifierListener = Evt<ModifierType, float, float>::Listener;

// Used for both adding and removing, so that the listener taken off names the same object and
// method as the one put on.
ModifierListener Listener(ModificationManager& manager) {
    return ModifierListener(manager.Self<ModificationManager>().Shared(), &ModificationManager::Modifiying);
}

constexpr float kTimerStep = 0.1f;
constexpr float kFreezeSeconds = 0.5f;
constexpr engine::Vec3 kSizedUpScale{1.5f, 1.5f, 1.5f};
constexpr engine::Vec3 kNormalScale{1.0f, 1.0f, 1.0f};

}  // namespace

ModificationManager::ModificationManager() {
    // These names must match the strings passed to Invoke in Modifiying.
    ExposeMethod("RevertFreezScreen", [this] { RevertFreezScreen(); });
    ExposeMethod("NormalizedSize", [this] { NormalizedSize(); });
}

void ModificationManager::Awake() {
    engine::KeepFirstInstance(Instance, *this);
}

void ModificationManager::OnEnable() {
    // A duplicate waiting for its removal takes no part.
    if (!Instance.Is(Self<ModificationManager>())) return;
    EventsManager::OnModifierTriggered().AddListener(Listener(*this));
}

// The hub outlives scenes: a manager of an unloaded scene must never be called.
void ModificationManager::OnDisable() {
    EventsManager::OnModifierTriggered().RemoveListener(Listener(*this));
}

template <class Step>
void ModificationManager::Repeat(float modifiedTime, Step step) {
    // A time of 0.2 runs the step at 0, 0.1 and 0.2, so three times; 0 runs it once and a negative
    // time not at all. Without the reset after the loop, the next effect would start from the old
    // count and run too few steps.
    while (timer <= modifiedTime) {
        timer += kTimerStep;
        step();
    }
    timer = 0.0f;
}

// All repetitions finish inside this call, with no frame between them: the time sets how many
// steps run, not how far apart they are.
void ModificationManager::Modifiying(ModifierType modifierType, float modifiedTime, float modifiedValue) {
    switch (modifierType) {
        case ModifierType::freezScreen:
            Repeat(modifiedTime, [this] {
                engine::Log::Info("FreezedScreen");
                freezePanel->SetActive(true);
            });
            // A fixed freeze, whatever the pick-up's time.
            Invoke("RevertFreezScreen", kFreezeSeconds);
            break;
        case ModifierType::invertControls:
            // Lasts for the rest of the scene.
            modifier = ModifierType::invertControls;
            break;
        case ModifierType::speedUp: {
            engine::Rigidbody& body = *playerToModify->GetComponent<engine::Rigidbody>();
            const engine::Vec3 push{0.0f, 0.0f, modifiedValue};
            // VelocityChange ignores the body's mass, and the pushes add up: 0.5 s with a value of
            // 2 gives 6 pushes, 12 units per second along z.
            Repeat(modifiedTime, [&body, push] { body.AddForce(push, engine::ForceMode::VelocityChange); });
            break;
        }
        case ModifierType::sizedUp: {
            InteractionController& fish = *playerToModify->GetComponent<InteractionController>();
            engine::Transform& player = playerToModify->transform();
            Repeat(modifiedTime, [this, &fish, &player] {
                currentFishKind = fish.fishStatus;
                player.SetLocalScale(kSizedUpScale);
            });
            // Unlike the freeze, this undo waits for the pick-up's own time.
            Invoke("NormalizedSize", modifiedTime);
            break;
        }
        case ModifierType::deformer:
        case ModifierType::sheild:
            break;
    }
}

void ModificationManager::RevertFreezScreen() {
    freezePanel->SetActive(false);
}

// Only the scale goes back: the size-up never changes the kind, so a gate passed meanwhile keeps
// the kind and model it gave the fish.
void ModificationManager::NormalizedSize() {
    playerToModify->transform().SetLocalScale(kNormalScale);
}
