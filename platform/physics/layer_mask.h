// Physics layers: 32 of them, each scene object on one (GameObject::layer), and masks as 32-bit
// sets of layers. The engine's built-in layers keep their usual numbers; the game's own layers
// start at 8.
//
//   0 "Default"  1 "TransparentFX"  2 "Ignore Raycast"  4 "Water"  5 "UI"
//   8 "Player"     the player's fish body
//   9 "PlayerHead" the player's trigger volume at the head
//  10 "Npc"        fish on the track
//  11 "Track"      platforms, connectors and scenery that bodies stand on
//  12 "Trigger"    gates, pick-ups and finish volumes
//  13 "Rival"      computer racers' bodies
//  14 "Hurdle"     what computer racers dodge: volumes that only their rays and bodies meet
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Player = 8;
inline constexpr int PlayerHead = 9;
inline constexpr int Npc = 10;
inline constexpr int Track = 11;
inline constexpr int Trigger = 12;
inline constexpr int Rival = 13;
inline constexpr int Hurdle = 14;
inline constexpr int Count = 32;
}  // namespace Layers

class LayerMask {
  public:
    // The layer's number, or -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // The layer's name, or "" for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t Of(int layer) { return layer >= 0 && layer < Layers::Count ? 1u << layer : 0u; }
};

}  // namespace engine
