/*
 * Slides a finger from side to side until the first drag hides the hint for good. Build creates
 * the visuals under the HUD and wires them to a component on the input surface, which gets both
 * the updates and the drag.
 */
#include "scenes/drag_hint.h"

#include <cmath>
#include <numbers>

#include "platform/core/time.h"
#include "platform/portable_math/portable_math.h"
#include "scenes/ui_style.h"

namespace scenes {

using namespace ui;

void DragHint::Update() {
    // While the hint is hidden the clock stands still, so the slide resumes where it stopped.
    if (_dragged || !hint || !hint->activeInHierarchy()) return;
    _clock += engine::Time::deltaTime();
    // One full sine wave per period: with 1.6 seconds and a sweep of 250, the finger is at 250
    // after 0.4 s, back at 0 after 0.8 s and at -250 after 1.2 s.
    const float phase = 2.0f * std::numbers::pi_v<float> * _clock / periodSeconds;
    finger->SetAnchoredPosition({sweep * engine::portable::Sin(phase), finger->anchoredPosition().y});
}

void DragHint::OnDrag(const engine::PointerEventData&) {
    if (_dragged) return;
    _dragged = true;
    if (hint) hint->SetActive(false);
}

engine::Ref<DragHint> DragHint::Build(engine::Transform& hud, engine::GameObject& inputSurface) {
    // Low on the screen, below the fish, where the thumb rests; nothing in it catches the pointer.
    auto group = Group("DragHint", hud, anchor::kBottom, {0, 110}, {900, 300});
    engine::Transform& g = group->transform();
    Box("Backdrop", g, anchor::kStretch, {0, 0}, {0, 0}, palette::kBackdrop, kRounded);
    Label("Caption", g, anchor::kTop, {0, -30}, {860, 90}, "HOLD AND DRAG", font::kHeading,
          palette::kHeading);
    // The finger's track, with an arrow at each end.
    Box("Track", g, anchor::kBottom, {0, 85}, {560, 12}, palette::kSoftText, kRounded);
    Label("Left", g, anchor::kBottom, {-330, 50}, {80, 80}, "<", font::kHeading, palette::kSoftText);
    Label("Right", g, anchor::kBottom, {330, 50}, {80, 80}, ">", font::kHeading, palette::kSoftText);
    auto finger = Box("Finger", g, anchor::kBottom, {0, 36}, {110, 110}, palette::kText, "circle");

    auto component = inputSurface.AddComponent<DragHint>();
    component->hint = group->gameObject().SelfRef();
    component->finger = finger->gameObject().GetComponent<engine::RectTransform>();
    return component;
}

}  // namespace scenes
