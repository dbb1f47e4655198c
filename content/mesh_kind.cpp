/*
 * Turns plain numbers into mesh ids and mesh ids into names, relying on the order in which
 * MeshKind is declared.
 */
#include "content/mesh_kind.h"

#include <algorithm>
#include <array>

namespace content {

namespace {
// Indexed by the enum's value, so a new kind needs its name at the same position; a missing one
// leaves a null pointer at the end.
constexpr std::array<const char*, static_cast<size_t>(MeshKind::Count)> kNames = {
    "None",         "Cube",           "Sphere",       "Cylinder",      "Quad",          "PlatformPiece",
    "Connector",    "FinishPlatform", "SeaFloor",     "PlatformStart", "PlatformEnd",   "FishForm0",
    "FishForm1",    "FishForm2",      "FishForm3",    "FishForm4",     "FishForm5",     "GateUpgrade",
    "GateDegrade",  "MarkerPlayer",   "MarkerEdible", "MarkerDanger",  "MarkerWarning", "PickupFreeze",
    "PickupInvert", "PickupDeformer", "PickupSpeed",  "PickupShield",  "PickupSize",    "Rock",
    "Seaweed",      "Coral",          "JetPack",      "ReefFish",      "Turtle",        "Ray",
    "Starfish",     "Shell",          "SeaFan",       "Urchin",        "Bubbles",       "LightShaft",
    "FishShadow",
};
}  // namespace

MeshKind FishFormMesh(int form) {
    // Needs the six forms to stay consecutive in the enum: 2 gives FishForm2, 9 gives FishForm5
    // and -1 gives FishForm0.
    return static_cast<MeshKind>(static_cast<int>(MeshKind::FishForm0) +
                                 std::clamp(form, 0, kFishFormCount - 1));
}

MeshKind PickupMesh(int kind) {
    return static_cast<MeshKind>(static_cast<int>(MeshKind::PickupFreeze) +
                                 std::clamp(kind, 0, kPickupKindCount - 1));
}

const char* MeshKindName(MeshKind kind) {
    // A negative id wraps to a huge index, so the single upper bound check below catches it too.
    auto i = static_cast<size_t>(kind);
    return i < kNames.size() ? kNames[i] : "None";
}

}  // namespace content
