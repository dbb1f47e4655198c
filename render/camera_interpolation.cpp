/*
 * Holds the last two step poses of the main camera's root in one static record. Install registers
 * Remember as the engine hook that shifts the stored pose back and saves the new one with the
 * transform's version; Pose only reads the record, and refuses when the object or the version
 * differs.
 */
#include "render/camera_interpolation.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "platform/render_model/camera.h"

namespace engine::CameraInterpolation {

namespace {

struct History {
    Ref<GameObject> rig;  // absent once destroyed with its scene
    Vec3 previousPosition, position;
    Quat previousRotation, rotation;
    uint64_t version = 0;  // the rig's transform version after the last step
};

History& State() {
    static History history;
    return history;
}

void Remember() {
    History& h = State();
    Camera* camera = Camera::main().Get();
    if (!camera) {
        h.rig.Reset();
        return;
    }
    Transform* top = &camera->transform();
    while (top->parent()) top = top->parent();
    const Vec3 p = top->position();
    const Quat q = top->rotation();
    if (!h.rig || h.rig.Get() != &top->gameObject()) {
        // A new rig (a new scene): nothing to come from yet.
        h.rig = top->gameObject().SelfRef();
        // Starting both poses equal keeps the blend still until the next step, instead of sweeping
        // in from the old rig's place.
        h.previousPosition = p;
        h.previousRotation = q;
    } else {
        h.previousPosition = h.position;
        h.previousRotation = h.rotation;
    }
    h.position = p;
    h.rotation = q;
    h.version = top->version();
}

}  // namespace

void Install() {
    Engine::SetHook(EngineHook::CameraInterpolation, Remember);
}

void Uninstall() {
    Engine::RemoveHook(EngineHook::CameraInterpolation);
    // With no rig held, Pose returns false for every transform.
    State().rig.Reset();
}

bool Pose(const Transform& t, Vec3& position, Quat& rotation) {
    const History& h = State();
    if (h.rig.Get() != &t.gameObject() || t.version() != h.version) return false;
    const float alpha = Physics::InterpolationAlpha();
    // From x = 2 to x = 3 with alpha 0.25, the rig is drawn at x = 2.25.
    position = LerpUnclamped(h.previousPosition, h.position, alpha);
    rotation = Quat::Slerp(h.previousRotation, h.rotation, alpha);
    return true;
}

}  // namespace engine::CameraInterpolation
