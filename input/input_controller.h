// Touch input for the level: put on a full-screen input surface, it turns presses, releases and
// drags into racing-hub messages. It knows nothing of racers; whoever listens on the hub reacts.
// Input stays live for the whole scene.
//
// Drag movements are published in the units of the portrait reference canvas (1080 x 1920), the
// way the user interface is scaled: a swipe across half of any screen moves the fish as far.
#pragma once

#include <memory>
#include <optional>

#include "config/game_config.h"
#include "game/hub/input_state.h"
#include "input/input_drag_controller.h"
#include "input/input_swipe_controller.h"
#include "platform/ui/event_handlers.h"

class InputController : public InputState,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IDragHandler {
  public:
    // Tuning asset; only InputSwipeThreshold is read.
    std::shared_ptr<GameConfig> _configs;
    engine::Ref<engine::GameObject> InputObject;

  private:
    std::optional<InputSwipeController> _inputSwipeController;
    InputDragController _inputDragController;

  public:
    // The one live input component.
    static engine::Ref<InputController> Instance;
    // Set only by the scene; the player racer reads it.
    bool Dragging = false;
    bool IsDragging() const override { return Dragging; }

    void Awake() override;

    // Pointer notifications from the surface.
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    // Publishes the movement since the previous drag.
    void OnDrag(const engine::PointerEventData& eventData) override;

    // Stroke start and end with swipe recognition. Public operations only: the surface does not
    // deliver begin-drag or end-drag here.
    void OnBeginDrag(const engine::PointerEventData& eventData);
    void OnEndDrag(const engine::PointerEventData& eventData);

    // The reference canvas that drags are measured in.
    static constexpr engine::Vec2 kReferenceSize{1080.0f, 1920.0f};
    // Screen pixels to reference-canvas units for the present screen size.
    static engine::Vec2 ToReferenceUnits(engine::Vec2 pixels);

  private:
    // False for a second component that is waiting to be removed.
    bool IsLiveInstance();
};
