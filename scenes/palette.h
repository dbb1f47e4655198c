// The level's shared materials: one of each look, shared by every renderer that uses it until a
// component asks for its own instance.
#pragma once

#include "platform/render_model/material.h"

namespace scenes {

struct Palette {
    engine::MaterialRef platform;
    engine::MaterialRef platformRim;
    engine::MaterialRef connector;
    engine::MaterialRef finish;
    engine::MaterialRef seaFloor;
    engine::MaterialRef rock;
    engine::MaterialRef seaweed;
    engine::MaterialRef coral;
    engine::MaterialRef upgradeGate;
    engine::MaterialRef degradeGate;
    engine::MaterialRef pickup[6];
    engine::MaterialRef pickupBubble;
    engine::MaterialRef fish[6];
    engine::MaterialRef playerBody;
    engine::MaterialRef playerHead;
    engine::MaterialRef shadow;  // the soft patch under fish
    engine::MaterialRef marker;  // the player's ring and the fish's edible and danger marks
};

// A fresh palette (materials are per scene: a material instance made in one level never leaks into
// the next).
Palette MakePalette();

}  // namespace scenes
