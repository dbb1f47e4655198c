// Keeps a flat sprite facing the way the camera looks: after every other per-frame update its
// forward axis is set to the camera's forward, with world up.
#pragma once

#include "platform/core/component.h"
#include "platform/math/last_result.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

class Billboard : public engine::Component {
  public:
    engine::Ref<engine::GameObject> cam;

    void LateUpdate() override;

  private:
    // The facing for the camera's forward; the camera holds its heading on straight stretches.
    engine::LastResult<engine::Vec3, engine::Quat> _facing;
};
