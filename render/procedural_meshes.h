// The meshes of every MeshKind, made in code. See platform/render_model/mesh_kind.h for each
// mesh's frame and size.
#pragma once

#include <vector>

#include "platform/render_model/mesh_kind.h"
#include "render/mesh_builder.h"

namespace engine {

MeshData BuildMesh(MeshKind kind);

namespace meshes {
// A 2-D convex outline (clockwise seen from -z) extruded along z between -depth/2 and depth/2.
void Prism(MeshBuilder& b, const std::vector<Vec2>& outline, float depth);
// Scales a mesh uniformly to `length` along z and centres it there.
MeshData FitLength(MeshData mesh, float length);
void BuildTrack(MeshBuilder& b, MeshKind kind);
void BuildFish(MeshBuilder& b, int form);
void BuildGate(MeshBuilder& b, bool upgrade);
void BuildPickup(MeshBuilder& b, int kind);
void BuildScenery(MeshBuilder& b, MeshKind kind);
}  // namespace meshes

}  // namespace engine
