/*
 * Keeps one process-wide table of layer names, which lookups scan from layer 0 upwards and
 * DefineLayer changes for user layers alone.
 */
#include "platform/physics/layer_mask.h"

#include <array>

namespace engine {

namespace {

std::array<std::string, Layers::Count>& Names() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> n{};
        n[Layers::Default] = "Default";
        n[Layers::TransparentFX] = "TransparentFX";
        n[Layers::IgnoreRaycast] = "Ignore Raycast";
        n[Layers::Water] = "Water";
        n[Layers::UI] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

bool LayerMask::DefineLayer(int layer, std::string_view name) {
    if (layer < Layers::FirstUserLayer || layer >= Layers::Count || name.empty()) return false;
    const int owner = NameToLayer(name);
    if (owner >= 0 && owner != layer) return false;
    Names()[static_cast<size_t>(layer)] = name;
    return true;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty name would match layer 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < Layers::Count; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= Layers::Count) return none;
    return Names()[static_cast<size_t>(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // An unknown name yields -1, which Of turns into 0. "Water" and "UI" give 16 | 32 = 48.
    for (std::string_view n : names) mask |= Of(NameToLayer(n));
    return mask;
}

}  // namespace engine
