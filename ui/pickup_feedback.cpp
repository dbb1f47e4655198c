/*
 * Runs two displays from one event: a short pop-up driven by _popAge, and a stack of slot timers
 * driven by _left. Taken starts or restarts them, and Update ages them frame by frame and hides
 * what has run out. In _left zero means hidden, a positive value counts down and a negative one
 * stays, a convention that ShownSeconds sets and Update and PlaceSlots read. The kind's number,
 * clamped by Index, picks the entry in each per-kind array.
 */
#include "ui/pickup_feedback.h"

#include <algorithm>

#include "kit/fish_events/events_manager.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "ui/screen_point.h"

namespace {

// Adding and removing both build their listener here, so the one removed names the same object and
// method as the one added.
Evt<ModifierType, float, float>::Listener TakenListener(PickupFeedback& feedback) {
    return Evt<ModifierType, float, float>::Listener(feedback.Self<PickupFeedback>().Shared(),
                                                     &PickupFeedback::Taken);
}

// The freeze always lasts this long, whatever the pick-up's time.
constexpr float kFreezeSeconds = 0.5f;

}  // namespace

const char* PickupFeedback::KindName(ModifierType kind) {
    switch (kind) {
        case ModifierType::freezScreen:
            return "FREEZE!";
        case ModifierType::invertControls:
            return "FLIPPED!";
        case ModifierType::deformer:
            return "SLIME!";
        case ModifierType::speedUp:
            return "SPEED UP!";
        case ModifierType::sheild:
            return "SHIELD!";
        case ModifierType::sizedUp:
            return "GROW!";
    }
    return "";
}

float PickupFeedback::ShownSeconds(ModifierType kind, float modifiedTime) {
    switch (kind) {
        case ModifierType::freezScreen:
            return kFreezeSeconds;
        case ModifierType::invertControls:
            return -1.0f;
        case ModifierType::sheild:
        case ModifierType::sizedUp:
            return std::max(0.0f, modifiedTime);
        case ModifierType::deformer:
        case ModifierType::speedUp:
            break;
    }
    return 0.0f;
}

size_t PickupFeedback::Index(ModifierType kind) {
    // Keeps a value outside the six kinds from indexing past the arrays: 9, say, lands on slot 5.
    return static_cast<size_t>(std::clamp(static_cast<int>(kind), 0, kKinds - 1));
}

void PickupFeedback::Start() {
    if (pop) pop->SetActive(false);
    for (const Slot& slot : slots)
        if (slot.root) slot.root->SetActive(false);
    if (shield) shield->SetActive(false);
}

void PickupFeedback::OnEnable() {
    EventsManager::OnModifierTriggered().AddListener(TakenListener(*this));
}

// The hub outlives scenes: a HUD of an unloaded scene must never be called.
void PickupFeedback::OnDisable() {
    EventsManager::OnModifierTriggered().RemoveListener(TakenListener(*this));
}

void PickupFeedback::Taken(ModifierType kind, float modifiedTime, float) {
    const size_t i = Index(kind);
    if (const auto& sound = sounds[i]) sound->Play();

    for (size_t k = 0; k < popIcons.size(); ++k)
        if (popIcons[k]) popIcons[k]->SetActive(k == i);
    if (popName) popName->text = KindName(kind);
    _popAge = 0.0f;
    if (pop) {
        pop->SetActive(true);
        // From the fish's point on the screen, as a fraction of it; the middle when it is not seen.
        engine::Vec2 at{0.5f, 0.55f};
        if (target)
            if (const auto seen = ui_screen::ViewportPointOf(*target, targetOffset))
                at = {std::clamp(seen->x, 0.2f, 0.8f), std::clamp(seen->y, 0.15f, 0.75f)};
        auto rect = pop->GetComponent<engine::RectTransform>();
        // Equal anchors pin the group to one point of its parent, and PlacePop then moves it
        // relative to that point.
        rect->anchorMin = at;
        rect->anchorMax = at;
        PlacePop();
    }

    const float seconds = ShownSeconds(kind, modifiedTime);
    // Leaves a slot without a root at zero in _left, so Update passes over it and does not reach
    // for its root.
    if (seconds == 0.0f || !slots[i].root) return;
    _left[i] = seconds;
    _length[i] = seconds;
    // Taking a kind that is already running gives it a higher number, so it moves to the bottom of
    // the stack.
    _order[i] = ++_taken;
    slots[i].root->SetActive(true);
    if (slots[i].timer) slots[i].timer->SetValueWithoutNotify(1.0f);
    if (kind == ModifierType::sheild && shield) shield->SetActive(true);
    PlaceSlots();
}

void PickupFeedback::Update() {
    const float dt = engine::Time::deltaTime();
    if (_popAge >= 0.0f) {
        _popAge += dt;
        if (_popAge >= popSeconds) {
            _popAge = -1.0f;
            if (pop) pop->SetActive(false);
        } else {
            PlacePop();
        }
    }
    bool ended = false;
    for (size_t i = 0; i < slots.size(); ++i) {
        // Passes over hidden slots and the negative, lasting one, so the division below only meets
        // a positive length.
        if (_left[i] <= 0.0f) continue;
        _left[i] = std::max(0.0f, _left[i] - dt);
        if (slots[i].timer) slots[i].timer->SetValueWithoutNotify(_left[i] / _length[i]);
        if (_left[i] > 0.0f) continue;
        slots[i].root->SetActive(false);
        if (static_cast<ModifierType>(i) == ModifierType::sheild && shield) shield->SetActive(false);
        ended = true;
    }
    if (ended) PlaceSlots();
}

void PickupFeedback::PlacePop() {
    const float t = std::clamp(_popAge / popSeconds, 0.0f, 1.0f);
    // Pops in large and settles, rises as it goes, and goes over its last third.
    const float grow =
        t < 0.12f ? 0.6f + 0.6f * (t / 0.12f) : 1.2f - 0.2f * std::min(1.0f, (t - 0.12f) / 0.1f);
    // Halfway through the fade, t = 0.83 gives 1 - 0.17 / 0.34 = 0.5; grow has settled at 1, so
    // the scale is 0.4 + 0.6 * 0.5 = 0.7.
    const float fade = t < 0.66f ? 1.0f : 1.0f - (t - 0.66f) / 0.34f;
    auto rect = pop->GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({0.0f, rise * (1.0f - (1.0f - t) * (1.0f - t))});
    // The icon shrinks away as the name fades.
    const float scale = grow * (0.4f + 0.6f * fade);
    rect->transform().SetLocalScale({scale, scale, 1.0f});
    if (popName) popName->color.a = fade;
}

void PickupFeedback::PlaceSlots() {
    // Oldest at the top: the order they were taken in stays put as later ones join below.
    std::array<size_t, kKinds> shown{};
    size_t count = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (_left[i] == 0.0f || !slots[i].root) continue;
        // Six at the most: put each in its place by the order taken.
        size_t at = count++;
        // Insertion sort on the order taken: with orders 3, 1, 2 in slots 0, 1, 2, shown ends as
        // 1, 2, 0.
        for (; at > 0 && _order[shown[at - 1]] > _order[i]; --at) shown[at] = shown[at - 1];
        shown[at] = i;
    }
    for (size_t n = 0; n < count; ++n) {
        auto rect = slots[shown[n]].root->GetComponent<engine::RectTransform>();
        const engine::Vec2 at = rect->anchoredPosition();
        rect->SetAnchoredPosition({at.x, slotTop - slotStep * static_cast<float>(n)});
    }
}
