// Keeps a flat sprite facing the way the camera looks: after every other per-frame update its
// forward axis is set to the camera's forward, with world up.
#pragma once

#include "platform/core/component.h"

class Billboard : public engine::Component {
  public:
    engine::Ref<engine::GameObject> cam;

    void LateUpdate() override;
};
