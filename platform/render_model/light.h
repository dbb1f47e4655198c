// A directional light shining along its object's forward.
#pragma once

#include "platform/core/component.h"
#include "platform/render_model/active_list.h"

namespace engine {

class Light : public Component {
  public:
    Rgba color{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity = 1.0f;

    // The first enabled light; absent when there is none (the renderer then uses a default sun).
    static Ref<Light> main();

    static const std::vector<Light*>& All() { return ActiveList<Light>::All(); }
    void OnEnable() override { ActiveList<Light>::Add(this, _activeSlot); }
    void OnDisable() override { ActiveList<Light>::Remove(_activeSlot); }
    size_t _activeSlot = ActiveList<Light>::kNone;  // engine use
};

}  // namespace engine
