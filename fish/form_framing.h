// Frames the chase camera for the player's present form, on a holder of the camera under its rig:
// for the large forms it swings up around the fish (looking down more steeply, over the fish's back)
// and draws back a little, so that the fish keeps its place on the screen and never hides the lane
// ahead. It eases to a new form's view and starts on the present form's. Presentation only: the
// rig's own nodes, which follow the fish, are never touched.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/objects.h"
#include "platform/math/euler_cache.h"
#include "platform/math/vec.h"

class InteractionController;

class FormFraming : public engine::Component {
  public:
    // How one form is seen: degrees swung up around the fish, and the distance to it as a share of
    // the rig's own.
    struct View {
        float elevation = 0.0f;
        float distance = 1.0f;
    };

    engine::Ref<InteractionController> player;
    // The point it swings around (the fish's follow point), in the axes of its parent.
    engine::Vec3 pivot;
    // The view of each form, in chain order; the last one serves any form beyond.
    std::vector<View> views;
    // How quickly the view closes on a new form's: the share left after t seconds is exp(-rate t).
    float settleRate = 3.0f;

    // The view for the player's present form.
    View TargetView() const;

    void Start() override;
    void LateUpdate() override;

  private:
    void Apply(View view);

    View _view;
    engine::EulerCache _swing;  // once settled, the same swing frame after frame
};
