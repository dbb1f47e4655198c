/*
 * Names the game's physics layers in the engine from one constant table; a new layer needs its row
 * here as well as its number in the header.
 */
#include "content/game_layers.h"

#include "platform/physics/layer_mask.h"

namespace content {

void RegisterGameLayers() {
    struct Named {
        int layer;
        const char* name;
    };
    static constexpr Named kLayers[] = {
        {GameLayers::Player, "Player"}, {GameLayers::PlayerHead, "PlayerHead"}, {GameLayers::Npc, "Npc"},
        {GameLayers::Track, "Track"},   {GameLayers::Trigger, "Trigger"},       {GameLayers::Rival, "Rival"},
        {GameLayers::Hurdle, "Hurdle"},
    };
    for (const Named& l : kLayers) engine::LayerMask::DefineLayer(l.layer, l.name);
}

}  // namespace content
