// The meshes of every MeshKind, made in code. See content/mesh_kind.h for each mesh's frame and size.
#pragma once

#include <vector>

#include "content/mesh_kind.h"
#include "platform/render_model/mesh_builder.h"

namespace content {

engine::MeshData BuildMesh(MeshKind kind);

namespace meshes {
// A 2-D convex outline (clockwise seen from -z) extruded along z between -depth/2 and depth/2.
void Prism(engine::MeshBuilder& b, const std::vector<engine::Vec2>& outline, float depth);
// The soft round patch of MeshKind::FishShadow.
void SoftDisc(engine::MeshBuilder& b);
// Scales a mesh uniformly to `length` along z and centres it there.
engine::MeshData FitLength(engine::MeshData mesh, float length);
void BuildTrack(engine::MeshBuilder& b, MeshKind kind);
void BuildFish(engine::MeshBuilder& b, int form);
void BuildGate(engine::MeshBuilder& b, bool upgrade);
// The marks of the player's fish and of the fish on the track.
void BuildMarker(engine::MeshBuilder& b, MeshKind kind);
void BuildPickup(engine::MeshBuilder& b, int kind);
void BuildScenery(engine::MeshBuilder& b, MeshKind kind);
// The reef life, ReefFish to LightShaft.
void BuildReefLife(engine::MeshBuilder& b, MeshKind kind);
}  // namespace meshes

}  // namespace content
