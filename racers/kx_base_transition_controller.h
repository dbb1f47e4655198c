// Hooks for a racer's body-state change. The base does nothing; variants add their effects.
#pragma once

#include "platform/core/component.h"
#include "platform/render_model/mesh_renderer.h"

class KxBaseTransitionController : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _PlayerBody;
    engine::Ref<engine::MeshRenderer> _PlayerHead;

    void Initialize() {}
    // Called on every racer load.
    virtual void Load() {}
    virtual void TransitionToVoxel() {}
    virtual void TransitionToSolid() {}
};
