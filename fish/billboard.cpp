#include "fish/billboard.h"

void Billboard::LateUpdate() {
    // Looking at (own position + camera forward) is facing along the camera's forward; set it
    // directly so that far from the origin no precision is lost in the subtraction.
    transform().SetRotation(_facing.Get(cam->transform().forward(), [](engine::Vec3 forward) {
        return engine::Quat::LookRotation(forward);
    }));
}
