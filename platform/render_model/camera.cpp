/*
 * Chooses the main camera among the enabled ones and carries world points through view space into
 * the viewport.
 */
#include "platform/render_model/camera.h"

#include "platform/core/game_object.h"

namespace engine {

Ref<Camera> Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : All()) {
        if (!c->IsAlive()) continue;
        if (c->CompareTag("MainCamera")) return c->Self<Camera>();
        // Only a fallback: the loop goes on, since a tagged camera may come later.
        if (!first) first = c;
    }
    return first ? first->Self<Camera>() : Ref<Camera>();
}

Mat4 Camera::viewMatrix() const {
    return Mat4::RigidInverse(transform().position(), transform().rotation());
}

Mat4 Camera::projectionMatrix(float aspect) const {
    return Mat4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world, float aspect) const {
    Vec3 view = viewMatrix().MultiplyPoint(world);
    Vec3 ndc = projectionMatrix(aspect).MultiplyPoint(view);
    // x and y go from -1..1 to 0..1, while z is the view-space distance, not the projected depth.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

}  // namespace engine
