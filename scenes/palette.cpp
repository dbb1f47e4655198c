#include "scenes/palette.h"

#include <string>

namespace scenes {

using engine::MakeMaterial;
using engine::Rgba;

Palette MakePalette() {
    Palette p;
    p.platform = MakeMaterial("Platform", Rgba(0.93f, 0.86f, 0.70f));
    p.platformRim = MakeMaterial("PlatformRim", Rgba(0.55f, 0.78f, 0.86f));
    p.connector = MakeMaterial("Connector", Rgba(0.98f, 0.62f, 0.35f));
    p.finish = MakeMaterial("Finish", Rgba(0.95f, 0.95f, 0.95f));
    p.seaFloor = MakeMaterial("SeaFloor", Rgba(0.80f, 0.72f, 0.52f));
    p.rock = MakeMaterial("Rock", Rgba(0.42f, 0.45f, 0.52f));
    p.seaweed = MakeMaterial("Seaweed", Rgba(0.20f, 0.62f, 0.35f));
    p.coral = MakeMaterial("Coral", Rgba(0.96f, 0.42f, 0.55f));
    // Gates and pick-ups carry their colours in their meshes (green up and red down; ice, purple,
    // green slime, yellow, blue and a red mushroom), which their materials leave as they are.
    p.upgradeGate = MakeMaterial("UpgradeGate", Rgba::White());
    p.degradeGate = MakeMaterial("DegradeGate", Rgba::White());
    for (int i = 0; i < 6; ++i) {
        p.pickup[i] = MakeMaterial("Pickup" + std::to_string(i), Rgba::White());
        p.pickup[i]->emission = 0.4f;
    }
    // The bubble each pick-up floats in, the size of what collects it: it sets pick-ups apart
    // from the fish and the scenery.
    p.pickupBubble = MakeMaterial("PickupBubble", Rgba(0.80f, 0.95f, 1.0f, 0.22f));
    p.pickupBubble->smoothness = 0.9f;
    // The fish chain, smallest to largest; fish on the track and the player's forms share them. Each
    // form's mesh carries its own colouring (orange, blue, yellow, green, violet, grey), so the
    // materials leave it as it is, except the smallest: the player starts as it and its colour
    // controller tints it with the player's colour, so fish of that form wear the same orange.
    const Rgba playerColour(1.0f, 0.55f, 0.10f);
    for (int i = 0; i < 6; ++i)
        p.fish[i] = MakeMaterial("Fish" + std::to_string(i), i == 0 ? playerColour : Rgba::White());
    p.playerBody = MakeMaterial("PlayerBody", playerColour);
    p.playerHead = MakeMaterial("PlayerHead", Rgba(1.0f, 0.95f, 0.90f));
    p.shadow = MakeMaterial("Shadow", Rgba(0.02f, 0.06f, 0.12f, 0.34f));
    p.shadow->emission = 1.0f;  // unlit: the same patch in light and shade
    // The marks carry their colours in their meshes; nearly unlit, so they read in light and shade.
    p.marker = MakeMaterial("Marker", Rgba::White());
    p.marker->emission = 0.75f;
    return p;
}

}  // namespace scenes
