/*
 * Lays a trigger box over an object and copies that object's position, plus a fixed height, every
 * physics step. The object is not the box's parent, so FixedUpdate itself must notice when it is
 * gone or inactive.
 */
#include "scenes/hurdle_volume.h"

#include "content/game_layers.h"
#include "platform/core/objects.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"

namespace scenes {

using namespace engine;

Ref<HurdleVolume> HurdleVolume::Cover(const Ref<GameObject>& thing, Transform& piece, Vec3 size,
                                      float height) {
    auto volume = GameObject::Create("Hurdle", &piece);
    volume->layer = content::GameLayers::Hurdle;
    volume->AddComponent<BoxCollider>(size)->SetIsTrigger(true);
    auto hurdle = volume->AddComponent<HurdleVolume>();
    hurdle->covered = thing;
    hurdle->offset = {0.0f, height, 0.0f};
    // Placed at once, so the box is right before its first physics step.
    volume->transform().SetPosition(thing->transform().position() + hurdle->offset);
    return hurdle;
}

void HurdleVolume::FixedUpdate() {
    if (!covered || !covered->activeInHierarchy()) {
        Destroy(gameObject());
        return;
    }
    transform().SetPosition(covered->transform().position() + offset);
}

}  // namespace scenes
