// Frames the chase camera for the player's present form: the camera sits at this form's offset
// from its rig (in the rig's own axes), raised and drawn back for the large forms so that they never
// hide the lane ahead. It eases there after a change of form and starts on the first form's place.
// Presentation only: the rig's own nodes, which follow the fish, are not touched.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/objects.h"
#include "platform/math/vec.h"

class InteractionController;

class FormFraming : public engine::Component {
  public:
    engine::Ref<InteractionController> player;
    // The camera's local position for each form, in chain order; the last one serves any form beyond.
    std::vector<engine::Vec3> offsets;
    // How quickly the camera closes on a new offset: the share left after t seconds is exp(-rate t).
    float settleRate = 3.0f;

    // The offset for the player's present form.
    engine::Vec3 TargetOffset() const;

    void Start() override;
    void LateUpdate() override;
};
