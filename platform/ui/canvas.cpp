/*
 * Keeps one list of the enabled canvases and sizes the root ones to the screen. Enabling a canvas
 * puts it in the list and sets the per-frame hook if nobody has; that hook, or a direct call,
 * walks the list, refits each active root canvas and passes their transforms on for layout. Scale
 * and size are worked out afresh from the screen on every call, so a resized window is picked up
 * by the next pass.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
int gEnableCounter = 0;

void Unregister(Canvas* canvas) {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), canvas), list.end());
}
}  // namespace

float Canvas::scaleFactor() const {
    const float sx = static_cast<float>(Screen::width()) / referenceResolution.x;
    const float sy = static_cast<float>(Screen::height()) / referenceResolution.y;
    switch (scaleMode) {
        case CanvasScaleMode::MatchWidth:
            return sx;
        case CanvasScaleMode::MatchHeight:
            return sy;
        case CanvasScaleMode::Expand:
            break;
    }
    // With the default reference, a 1080 x 2400 screen gives ratios 1 and 1.25: the scale is 1 and
    // size() is 1080 x 2400 units.
    return std::min(sx, sy);
}

Vec2 Canvas::size() const {
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

bool Canvas::isRootCanvas() const {
    return transform().parent() == nullptr;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    FitToScreen();
}

void Canvas::OnEnable() {
    _enableOrder = ++gEnableCounter;
    // Removing first keeps a canvas from being listed twice.
    Unregister(this);
    Registry().push_back(this);
    // Layouts are brought up to date once per frame, after the game's late updates.
    if (!Engine::HasHook(EngineHook::Canvases))
        Engine::SetHook(EngineHook::Canvases, [] { ForceUpdateCanvases(); });
}

void Canvas::OnDisable() {
    Unregister(this);
}

Canvas::~Canvas() {
    // Leaves no dangling pointer in the list if the canvas dies while still enabled.
    Unregister(this);
}

void Canvas::FitToScreen() {
    if (!isRootCanvas()) return;
    auto rt = GetComponent<RectTransform>();
    if (!rt) return;
    const float s = scaleFactor();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size();
    rt->SetAnchoredPosition(
        {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f});
    const Vec3 scale{s, s, 1.0f};
    if (transform().localScale() != scale) transform().SetLocalScale(scale);
}

void Canvas::ForceUpdateCanvases() {
    // Static so that its storage is reused from frame to frame.
    static std::vector<Transform*> roots;
    if (roots.capacity() < 16) roots.reserve(16);
    roots.clear();
    for (Canvas* canvas : Registry()) {
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        canvas->FitToScreen();
        roots.push_back(&canvas->transform());
    }
    LayoutRebuilder::RebuildChanged(roots);
}

const std::vector<Canvas*>& Canvas::enabledCanvases() {
    return Registry();
}

}  // namespace engine
