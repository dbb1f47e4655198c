// The first level's lesson in steering: while the run goes on and the player has not yet dragged,
// a "HOLD AND DRAG" caption with a finger sliding from side to side shows above the HUD. It sits on
// the input surface, so it hears the first drag on it, and hides for good then.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"

namespace scenes {

class DragHint : public engine::Component, public engine::IDragHandler {
  public:
    // The hint's group (shown only while its parent, the HUD, is) and the finger that slides.
    engine::Ref<engine::GameObject> hint;
    engine::Ref<engine::RectTransform> finger;
    float sweep = 250.0f;        // how far the finger slides to each side, in canvas units
    float periodSeconds = 1.6f;  // one slide there and back

    void Update() override;
    void OnDrag(const engine::PointerEventData& eventData) override;

    bool dragged() const { return _dragged; }

    // Builds the hint under `hud` and puts its component on the input surface.
    static engine::Ref<DragHint> Build(engine::Transform& hud, engine::GameObject& inputSurface);

  private:
    bool _dragged = false;
    float _clock = 0.0f;
};

}  // namespace scenes
