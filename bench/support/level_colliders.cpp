/*
 * Fills the active scene with a fixed set of collider objects whose positions follow from the loop
 * index alone, so runs can be compared. Nothing is cleared first: a second call in the same scene
 * adds a second set.
 */
#include "support/level_colliders.h"

#include "content/game_layers.h"
#include "platform/core/objects.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/sphere_collider.h"

namespace bench {

void BuildLevelColliders() {
    using namespace engine;
    for (int i = 0; i < 60; ++i) {
        auto piece = GameObject::Create("Platform");
        piece->layer = content::GameLayers::Track;
        // Centres run from z = 2.5 to 297.5 in steps of 5, the box's own z size, so neighbouring
        // pieces meet.
        piece->transform().SetPosition({0, -0.5f, 2.5f + 5.0f * static_cast<float>(i)});
        piece->AddComponent<BoxCollider>(Vec3{6, 1, 5});
    }
    for (int i = 0; i < 40; ++i) {
        auto fish = GameObject::Create("Npc");
        fish->layer = content::GameLayers::Npc;
        // Even fish stand at x = -3.5 and odd ones at 3.5, from z = 3 to 295.5.
        fish->transform().SetPosition({i % 2 ? 3.5f : -3.5f, 0.5f, 3.0f + 7.5f * static_cast<float>(i)});
        fish->AddComponent<SphereCollider>(0.5f);
    }
    for (int i = 0; i < 10; ++i) {
        auto gate = GameObject::Create("Gate");
        gate->layer = content::GameLayers::Trigger;
        gate->transform().SetPosition({0, 1, 15.0f + 30.0f * static_cast<float>(i)});
        gate->AddComponent<BoxCollider>(Vec3{4, 2, 0.5f})->SetIsTrigger(true);
    }
}

}  // namespace bench
