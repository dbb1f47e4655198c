// Physics layers: 32 of them, each scene object on one (GameObject::layer), and masks as 32-bit
// sets of layers. The engine's built-in layers keep their usual numbers; layers 8 to 31 are the
// game's own, named by the game at start-up (DefineLayer) like a project's layer settings.
//
//   0 "Default"  1 "TransparentFX"  2 "Ignore Raycast"  4 "Water"  5 "UI"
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
inline constexpr int FirstUserLayer = 8;
inline constexpr int Count = 32;
}  // namespace Layers

class LayerMask {
  public:
    // Names one of the game's layers (FirstUserLayer..Count-1); naming it again renames it. False,
    // and nothing changes, for a built-in or out-of-range layer, an empty name, or a name another
    // layer already has.
    static bool DefineLayer(int layer, std::string_view name);
    // The layer's number, or -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // The layer's name, or "" for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t Of(int layer) { return layer >= 0 && layer < Layers::Count ? 1u << layer : 0u; }
};

}  // namespace engine
