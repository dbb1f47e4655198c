/*
 * Filters trigger entries by the other object's layer, so that contacts with anything but hurdles
 * never reach the racer.
 */
#include "racers/npc_hurdle_contact.h"

#include "content/game_layers.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "racers/kx_npc.h"

void NpcHurdleContact::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().layer == content::GameLayers::Hurdle) _npc->CollidedWithHurdle();
}
