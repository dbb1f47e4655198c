// The meshes the renderer can draw, by id: how each is built (once, on the CPU) and how it moves on
// top of its object's pose while drawn. The engine fills in its primitives; the game registers the
// rest before it draws. Drawing only: no object's transform is ever changed.
#pragma once

#include <functional>
#include <string_view>

#include "platform/math/quat.h"
#include "platform/render_model/mesh_data.h"
#include "platform/render_model/mesh_id.h"

namespace engine {

// What an animated mesh does in one frame, in its model frame.
struct AnimatedPose {
    float amplitude = 0.0f;  // side sway of a wave through the body, as a fraction of its length
    float frequency = 0.0f;  // radians per second of the wave
    Quat turn;               // extra rotation in the model's frame
    Vec3 offset;             // extra displacement in the model's frame (scaled with the object)
};

struct MeshMotion {
    // Pose and body wave for the state the nearest Animator (on the object or a parent) plays: `state`
    // is its current state name (empty without a playing animator), `stateTime` its normalized time,
    // `gameTime` the scaled game clock. Null: the mesh does not animate.
    AnimatedPose (*animate)(std::string_view state, float stateTime, float gameTime) = nullptr;
    float waveLength = 0.0f;  // length along z that the body wave runs over, at scale 1
    // A turn about the local up axis of swayDegrees * sin(gameTime * swaySpeed + phase), the phase
    // taken from where the object is (x * swayPhaseX + z * swayPhaseZ) so a row does not move as one.
    float swayDegrees = 0.0f;
    float swaySpeed = 0.0f;
    float swayPhaseX = 0.0f;
    float swayPhaseZ = 0.0f;
};

struct MeshEntry {
    const char* name = "None";
    std::function<MeshData()> build;
    MeshMotion motion;
};

class MeshCatalog {
  public:
    MeshCatalog() = delete;

    // Registers (or replaces) the mesh with this id.
    static void Add(MeshId id, MeshEntry entry);
    // The entry of `id`; null when nothing is registered under it.
    static const MeshEntry* Find(MeshId id);
    // The mesh of `id` built afresh (empty when unknown).
    static MeshData Build(MeshId id);
    // One past the largest registered id.
    static int32_t End();
};

}  // namespace engine
