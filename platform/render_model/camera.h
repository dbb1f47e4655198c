// A perspective camera at its object's transform, looking along the object's forward.
#pragma once

#include "platform/core/component.h"
#include "platform/render_model/active_list.h"
#include "platform/render_model/mat4.h"

namespace engine {

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rgba backgroundColor{0.05f, 0.25f, 0.4f, 1.0f};

    // The camera that draws the game: the first enabled one tagged "MainCamera", else the first
    // enabled one; absent when there is none.
    static Ref<Camera> main();

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    // Viewport position of a world point: x, y in 0..1 from the bottom left, z the depth in front of
    // the camera (negative behind it).
    Vec3 WorldToViewportPoint(Vec3 world, float aspect) const;

    static const std::vector<Camera*>& All() { return ActiveList<Camera>::All(); }
    void OnEnable() override { ActiveList<Camera>::Add(this, _activeSlot); }
    void OnDisable() override { ActiveList<Camera>::Remove(_activeSlot); }
    size_t _activeSlot = ActiveList<Camera>::kNone;  // engine use
};

}  // namespace engine
