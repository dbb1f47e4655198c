/*
 * Shows score gains as rising, fading labels drawn from a fixed set that is reused in turn. Pop
 * claims a label and its slot and places it at once; Update then ages the live slots, and both go
 * through Place for position and alpha. A slot's live flag decides whether its label is seen.
 */
#include "ui/score_popups.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "ui/number_text.h"
#include "ui/screen_point.h"

void ScorePopups::Start() {
    for (size_t i = 0; i < Used(); ++i) labels[i]->color.a = 0.0f;
}

void ScorePopups::Pop(int32_t amount) {
    const size_t used = Used();
    if (used == 0) return;
    // Labels are taken round robin, so when all are in use the one started longest ago is
    // replaced.
    const size_t i = _next % used;
    _next = (i + 1) % used;
    engine::Text& label = *labels[i];
    ui_text::WriteNumber(label.text, "+", amount);

    // The target's point on the screen, as a fraction of it; the middle when it cannot be seen.
    engine::Vec2 at{0.5f, 0.5f};
    if (target)
        if (const auto seen = ui_screen::ViewportPointOf(*target, targetOffset))
            at = {std::clamp(seen->x, 0.1f, 0.9f), std::clamp(seen->y, 0.1f, 0.9f)};
    auto rect = label.rectTransform();
    rect->anchorMin = at;
    rect->anchorMax = at;
    _slots[i] = Slot{0.0f, true};
    ParentSeen seen;
    Place(label, _slots[i], seen);
}

int32_t ScorePopups::showing() const {
    return static_cast<int32_t>(
        std::count_if(_slots.begin(), _slots.end(), [](const Slot& s) { return s.live; }));
}

void ScorePopups::Update() {
    const float dt = engine::Time::deltaTime();
    ParentSeen seen;
    for (size_t i = 0; i < Used(); ++i) {
        Slot& slot = _slots[i];
        if (!slot.live) continue;
        slot.age += dt;
        // An expired slot still goes through Place once, which hides its label; later frames skip
        // it.
        if (slot.age >= seconds) slot.live = false;
        Place(*labels[i], slot, seen);
    }
}

void ScorePopups::Place(engine::Text& label, const Slot& slot, ParentSeen& seen) {
    if (!slot.live) {
        label.color.a = 0.0f;
        return;
    }
    const float t = std::clamp(slot.age / seconds, 0.0f, 1.0f);
    // Quick at first, slowing as it goes; fully seen for the first half, then fading out.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    const engine::Vec2 position{0.0f, rise * eased};
    auto rect = label.rectTransform();
    const engine::RectTransform* parent = rect->parentRect();
    if (!parent) {
        rect->SetAnchoredPosition(position);
    } else {
        // Remembers the last parent's rectangle, so consecutive labels under the same parent read
        // it once per pass.
        if (parent != seen.parent) seen = {parent, parent->rect()};
        rect->SetAnchoredPositionWithin(seen.rect, position);
    }
    label.color = colour;
    // Set after the whole colour, which would overwrite it; at t = 0.75 alpha is 1 - 0.25 * 2 =
    // 0.5.
    label.color.a = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
}
