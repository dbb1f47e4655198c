// The game's meshes, by the ids the renderer draws them under. Every mesh is made in code and sized to a unit
// box centred on the object (from -0.5 to 0.5 on each axis unless noted), so the transform's scale gives its
// size.
#pragma once

#include <cstdint>

#include "platform/render_model/mesh_id.h"

namespace content {

enum class MeshKind : int32_t {
    // The engine's primitives keep their ids.
    None = static_cast<int32_t>(engine::PrimitiveMesh::None),
    Cube = static_cast<int32_t>(engine::PrimitiveMesh::Cube),
    Sphere = static_cast<int32_t>(engine::PrimitiveMesh::Sphere),
    Cylinder = static_cast<int32_t>(engine::PrimitiveMesh::Cylinder),
    Quad = static_cast<int32_t>(engine::PrimitiveMesh::Quad),
    // Track.
    PlatformPiece = static_cast<int32_t>(
        engine::PrimitiveMesh::Count),  // a floating slab with a rim; top face at y = 0.5
    Connector,                          // a narrow bridge between two pieces, along z
    FinishPlatform,                     // the last slab, with a chequered finish band
    SeaFloor,                           // sand with ripples, top at y = 0.5
    // The first and the last piece of a run, the pieces beside a gap. The first has the gap's
    // abyss below and behind its front end, down to the sea floor (kSeaFloorDrop below its top);
    // the last has warning stripes across its far end.
    PlatformStart,
    PlatformEnd,
    // The six fish forms, smallest to largest, nose along +z, centred; modelled at their own size
    // (kFishFormLengths), not in the unit box.
    FishForm0,
    FishForm1,
    FishForm2,
    FishForm3,
    FishForm4,
    FishForm5,
    // Gates: an arch, upgrade with an up arrow, degrade with a down arrow.
    GateUpgrade,
    GateDegrade,
    // Marks, flat on the x-z plane: the player's fish (a ring 0.8 across, its arrow reaching 0.6
    // ahead), a fish it can eat and a fish that would end the run (rings 1 across); and the warning
    // sign over such a fish, upright in the x-y plane facing -z.
    MarkerPlayer,
    MarkerEdible,
    MarkerDanger,
    MarkerWarning,
    // Pick-ups, in the order of the modifier kinds.
    PickupFreeze,
    PickupInvert,
    PickupDeformer,
    PickupSpeed,
    PickupShield,
    PickupSize,
    // Scenery.
    Rock,
    Seaweed,
    Coral,
    JetPack,
    // Reef life that moves by itself. The creatures (ReefFish to Urchin) are modelled at their own
    // size, not in the unit box, nose along +z; the two sprites are in the box, flat in the x-y plane
    // facing -z.
    ReefFish,    // a small, pale decorative fish (its material colours the school), about 0.8 long
    Turtle,      // shell, head and flippers, about 1.5 long and 1.9 across the front flippers
    Ray,         // diamond wings 2 across, a tail reaching 1.35 behind the centre
    Starfish,    // five arms 1.2 across, 0.12 thick, lying in the x-z plane
    Shell,       // a ribbed scallop 1 across, 0.32 high
    SeaFan,      // a flat branching fan in the x-y plane, from its foot at y = -0.5 up
    Urchin,      // a spiny ball, spines reaching 0.5 out
    Bubbles,     // a cluster of see-through bubbles
    LightShaft,  // a fading shaft of light, brightest at the top
    // A soft round shadow under a fish: flat in the x-z plane at y = 0, 1 across, darkest in the
    // middle and fading out to nothing at its rim (see-through).
    FishShadow,
    Count
};

// How far the sea floor's top lies below the track's top, in metres (a platform piece is 1 thick).
inline constexpr float kSeaFloorDrop = 8.5f;

inline constexpr int kFishFormCount = 6;
inline constexpr int kPickupKindCount = 6;
// Nose-to-tail length of each fish form's mesh at scale 1.
inline constexpr float kFishFormLengths[kFishFormCount] = {0.8f, 1.0f, 1.25f, 1.5f, 1.8f, 2.2f};
// How far each form's mesh reaches below its centre (its lowest fin tip) at scale 1, so that a
// scene can lift a fish model clear of the track.
inline constexpr float kFishFormDrops[kFishFormCount] = {0.18f, 0.27f, 0.69f, 0.54f, 0.39f, 0.44f};

// Nose-to-tail length of the decorative reef fish at scale 1.
inline constexpr float kReefFishLength = 0.8f;

// Mesh of fish form `form` (clamped to the six forms).
MeshKind FishFormMesh(int form);
// Mesh of pick-up kind `kind` (0 freeze .. 5 size, clamped).
MeshKind PickupMesh(int kind);

const char* MeshKindName(MeshKind kind);

}  // namespace content
