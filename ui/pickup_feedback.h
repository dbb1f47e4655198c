// What a pick-up shows and sounds when the player's fish takes it: its icon and name pop up over the
// fish and fade, its own sound plays, and while its effect lasts the HUD shows its icon with a timer
// that drains (the freeze for its half second, the growth for its time, the shield for its time,
// the flipped steering for the rest of the level, full and not draining); a shield also shows as a
// bubble round the fish. It only listens to the fish hub's pick-up event and draws: nothing of the
// game reads it.
#pragma once

#include <array>
#include <cstdint>

#include "kit/fish_events/modifier_type.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/math/vec.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

class PickupFeedback : public engine::Component {
  public:
    static constexpr int kKinds = 6;

    // The pop-up: a group anchored to a point of the screen, holding one icon per kind (one shown
    // at a time) and the name.
    engine::Ref<engine::GameObject> pop;
    std::array<engine::Ref<engine::GameObject>, kKinds> popIcons;
    engine::Ref<engine::Text> popName;
    // The HUD's timers: one slot per kind (absent for kinds without a lasting effect), stacked from
    // `slotTop` downwards, `slotStep` apart, in the order they were taken.
    struct Slot {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Slider> timer;
    };
    std::array<Slot, kKinds> slots;
    float slotTop = 0.0f;
    float slotStep = 130.0f;
    std::array<engine::Ref<engine::AudioSource>, kKinds> sounds;
    // Shown round the fish while a shield lasts.
    engine::Ref<engine::GameObject> shield;
    // The fish the pop-up rises from.
    engine::Ref<engine::GameObject> target;
    engine::Vec3 targetOffset{0.0f, 2.2f, 0.0f};
    float popSeconds = 1.3f;
    float rise = 180.0f;

    // The name shown for each kind.
    static const char* KindName(ModifierType kind);
    // Seconds the HUD shows a kind's timer after it was taken with `modifiedTime`: 0 for none,
    // a negative value for the rest of the level.
    static float ShownSeconds(ModifierType kind, float modifiedTime);

    // The hub's pick-up event.
    void Taken(ModifierType kind, float modifiedTime, float modifiedValue);

    // Seconds left on a kind's timer (0 when it is not shown; negative while it lasts for good).
    float SecondsLeft(ModifierType kind) const { return _left[Index(kind)]; }
    bool popping() const { return _popAge >= 0.0f; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    static size_t Index(ModifierType kind);
    void PlaceSlots();
    void PlacePop();

    std::array<float, kKinds> _left{};
    std::array<float, kKinds> _length{};
    std::array<uint32_t, kKinds> _order{};  // when each slot was last taken, for the stacking
    uint32_t _taken = 0;
    float _popAge = -1.0f;
};
