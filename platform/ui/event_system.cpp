/*
 * Takes the queued pointer events once per frame and runs each through a small state machine per
 * pointer: a down picks the press and drag targets, moves may turn into a drag, and an up ends
 * both and frees the pointer's slot. Targets come from a raycast over the enabled root canvases
 * followed by a walk up the parents to the nearest object with a fitting handler. All state lives
 * in one static object, and layouts are refreshed before any press or release is looked up. Errors
 * thrown by handlers are logged, so they stop neither the other handlers nor the rest of the
 * batch.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace {

// One slot per tracked pointer, claimed by a down and given back by the matching up. `press` and
// `drag` are chosen at the down and kept for the whole gesture, wherever the pointer goes
// afterwards.
struct PointerState {
    bool inUse = false;
    bool down = false;
    PointerEventData data;
    Vec2 lastPosition{};
    Ref<GameObject> press;
    Ref<GameObject> drag;
    bool eligibleForClick = false;
};

struct EventState {
    std::array<PointerState, 16> pointers;
    std::vector<PointerInputEvent> batch;
    float threshold = EventSystem::kDefaultDragThreshold;
    bool installed = false;
};

EventState& E() {
    static EventState state;
    return state;
}

// Looks for the id among the used slots before claiming a free one, so an id never holds two
// slots.
PointerState* FindPointer(int id, bool create) {
    for (auto& p : E().pointers)
        if (p.inUse && p.data.pointerId == id) return &p;
    if (!create) return nullptr;
    for (auto& p : E().pointers)
        if (!p.inUse) {
            p = PointerState{};
            p.inUse = true;
            p.data.pointerId = id;
            return &p;
        }
    return nullptr;  // more fingers than we track: the extra one is ignored
}

template <class I>
bool HasHandler(const GameObject& obj) {
    for (const auto& c : obj.components())
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    return false;
}

// The nearest object from `start` up its parents with an active handler of I.
template <class I>
GameObject* FindHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        GameObject& obj = t->gameObject();
        if (obj.IsAlive() && HasHandler<I>(obj)) return &obj;
    }
    return nullptr;
}

// Calls every active handler of I on the object; false when it has none.
template <class I, class Call>
bool Execute(GameObject* obj, const char* callback, Call&& call) {
    if (!obj || !obj->IsAlive()) return false;
    bool handled = false;
    const auto& components = obj->components();
    // Index loop: a handler may add components.
    for (size_t i = 0; i < components.size(); ++i) {
        // This copy keeps the component alive through the call even if its handler removes it from
        // the object.
        std::shared_ptr<Component> c = components[i];
        auto* handler = dynamic_cast<I*>(c.get());
        if (!handler || !c->isActiveAndEnabled()) continue;
        // Set before the call: a handler that throws still counts as having handled the event.
        handled = true;
        try {
            call(*handler);
        } catch (const std::exception& e) {
            Log::Error(c->TypeName() + "." + callback + ": " + e.what());
        } catch (...) {
            Log::Error(c->TypeName() + "." + callback + ": unknown error");
        }
    }
    return handled;
}

bool IsHit(const GameObject& obj, Vec2 p) {
    for (const auto& c : obj.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
        auto rt = obj.GetComponent<RectTransform>();
        // The first active raycast target on the object decides; further graphics on it are not
        // asked.
        return rt && rt->ContainsScreenPoint(p);
    }
    return false;
}

// Depth-first in drawing order: a later hit is drawn above an earlier one.
void RaycastTree(Transform& t, Vec2 p, GameObject*& hit) {
    GameObject& obj = t.gameObject();
    if (!obj.IsAlive() || !obj.activeInHierarchy()) return;
    // Tested before the mask, so the mask's own graphic can be hit even where its children are cut
    // off.
    if (IsHit(obj, p)) hit = &obj;
    if (auto mask = obj.GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled()) {
        auto rt = obj.GetComponent<RectTransform>();
        if (rt && !rt->ContainsScreenPoint(p)) return;  // children are clipped away here
    }
    for (Transform* child : t.children()) RaycastTree(*child, p, hit);
}

void Down(PointerState& s, Vec2 pos) {
    s.down = true;
    s.data.position = s.data.pressPosition = s.lastPosition = pos;
    s.data.delta = {};
    s.data.dragging = false;
    s.eligibleForClick = true;
    GameObject* hit = EventSystem::RaycastTopmost(pos);
    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    // With no press handler up the parents, the nearest click handler becomes the press target, so
    // an element that only handles clicks can still be clicked.
    if (press)
        Execute<IPointerDownHandler>(press, "OnPointerDown", [&](auto& h) { h.OnPointerDown(s.data); });
    else
        press = FindHandler<IPointerClickHandler>(hit);
    s.press = press ? press->SelfRef() : Ref<GameObject>{};
    GameObject* drag = FindHandler<IDragHandler>(hit);
    s.drag = drag ? drag->SelfRef() : Ref<GameObject>{};
}

void Move(PointerState& s, Vec2 pos) {
    if (!s.down || pos == s.lastPosition) return;
    s.data.delta = pos - s.lastPosition;
    s.data.position = s.lastPosition = pos;
    // Without a drag target the movement is only recorded, and the click stays possible however
    // far the pointer strays.
    if (!s.drag) return;
    if (!s.data.dragging) {
        const float t = E().threshold;
        // Compares squares to avoid a root. At the default threshold of 10, a press at (100, 100)
        // moved to (106, 108) is exactly 10 away and starts nothing; (107, 108) starts the drag,
        // and the same move also delivers the first OnDrag.
        if ((pos - s.data.pressPosition).SqrMagnitude() <= t * t) return;
        s.data.dragging = true;
        Execute<IBeginDragHandler>(s.drag.Get(), "OnBeginDrag", [&](auto& h) { h.OnBeginDrag(s.data); });
    }
    // The drag belongs to another element than the press: the press is over, without a click.
    if (s.press && !s.press.Is(s.drag)) {
        Execute<IPointerUpHandler>(s.press.Get(), "OnPointerUp", [&](auto& h) { h.OnPointerUp(s.data); });
        s.press.Reset();
        s.eligibleForClick = false;
    }
    Execute<IDragHandler>(s.drag.Get(), "OnDrag", [&](auto& h) { h.OnDrag(s.data); });
}

void Up(PointerState& s, Vec2 pos) {
    if (!s.down) return;
    // The release position is treated as a last move first, so a jump between the last move and
    // the up can still start a drag, or cancel the click, before the release is handled.
    Move(s, pos);
    s.data.delta = {};
    GameObject* press = s.press.Get();
    Execute<IPointerUpHandler>(press, "OnPointerUp", [&](auto& h) { h.OnPointerUp(s.data); });
    // Looked up after OnPointerUp has run, so the click follows whatever that handler showed or
    // hid.
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(EventSystem::RaycastTopmost(pos));
    // The nearest click handler must be the pressed object itself: if a child took the press and
    // only its parent handles clicks, no click is sent.
    if (press && s.eligibleForClick && press == clickTarget)
        Execute<IPointerClickHandler>(press, "OnPointerClick", [&](auto& h) { h.OnPointerClick(s.data); });
    // Comes after the click. An element that is both press and drag target can get a click and an
    // end-drag from the same release.
    if (s.data.dragging)
        Execute<IEndDragHandler>(s.drag.Get(), "OnEndDrag", [&](auto& h) { h.OnEndDrag(s.data); });
    s = PointerState{};
}

}  // namespace

namespace EventSystem {

float pixelDragThreshold() {
    return E().threshold;
}
void SetPixelDragThreshold(float pixels) {
    // A negative threshold would be squared into a positive one in Move, so it is clamped to 0,
    // where the first real movement starts a drag.
    E().threshold = pixels < 0.0f ? 0.0f : pixels;
}

GameObject* RaycastTopmost(Vec2 screenPosition) {
    GameObject* best = nullptr;
    const Canvas* bestCanvas = nullptr;
    for (Canvas* canvas : Canvas::enabledCanvases()) {
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        // Skips canvases that lie below the best hit so far. Only a canvas that was hit becomes
        // the best, so an empty spot on a canvas of order 5 lets a hit on one of order 0 through.
        if (bestCanvas && (canvas->sortingOrder < bestCanvas->sortingOrder ||
                           (canvas->sortingOrder == bestCanvas->sortingOrder &&
                            canvas->enableOrder() < bestCanvas->enableOrder())))
            continue;
        GameObject* hit = nullptr;
        RaycastTree(canvas->transform(), screenPosition, hit);
        if (hit) {
            best = hit;
            bestCanvas = canvas;
        }
    }
    return best;
}

bool IsPointerDown(int pointerId) {
    const PointerState* s = FindPointer(pointerId, false);
    return s && s->down;
}

// Leaves `installed` set, so the per-frame hook stays registered and a later Install does nothing.
void Reset() {
    for (auto& p : E().pointers) p = PointerState{};
    E().threshold = kDefaultDragThreshold;
    PointerInput::Clear();
}

void Install() {
    if (E().installed) return;
    E().installed = true;
    E().batch.reserve(64);
    Engine::SetHook(EngineHook::PointerEvents, [] { ProcessQueuedEvents(); });
}

void ProcessQueuedEvents() {
    auto& batch = E().batch;
    PointerInput::TakeQueued(batch);
    if (batch.empty()) return;
    // Only a press or a release looks for the element under the pointer, which needs the layout up
    // to date; a move goes to the element already pressed, whose rectangle is brought up to date as
    // it is read. A frame of moves alone (a finger steering) skips the scan of every rectangle.
    if (std::any_of(batch.begin(), batch.end(),
                    [](const PointerInputEvent& ev) { return ev.kind != PointerEventKind::Move; }))
        Canvas::ForceUpdateCanvases();
    for (const PointerInputEvent& ev : batch) {
        // Only a down may claim a slot. Moves and ups of a pointer that never went down, or that
        // found all slots taken, are dropped here.
        PointerState* s = FindPointer(ev.pointerId, ev.kind == PointerEventKind::Down);
        if (!s) continue;
        switch (ev.kind) {
            case PointerEventKind::Down:
                if (s->down)
                    Move(*s, ev.position);  // a repeated down: the pointer is already down
                else
                    Down(*s, ev.position);
                break;
            case PointerEventKind::Move:
                Move(*s, ev.position);
                break;
            case PointerEventKind::Up:
                Up(*s, ev.position);
                break;
        }
    }
    batch.clear();
}

}  // namespace EventSystem

}  // namespace engine
