#include <gtest/gtest.h>

#include <cmath>

#include "content/procedural_meshes.h"

using namespace engine;
using namespace content;

namespace {
MeshKind KindAt(int i) {
    return static_cast<MeshKind>(i);
}
}  // namespace

TEST(ProceduralMeshes, EveryKindHasTrianglesInsideItsBox) {
    for (int i = 1; i < static_cast<int>(MeshKind::Count); ++i) {
        MeshKind kind = KindAt(i);
        SCOPED_TRACE(MeshKindName(kind));
        MeshData m = BuildMesh(kind);
        ASSERT_FALSE(m.indices.empty());
        EXPECT_EQ(m.indices.size() % 3, 0u);
        for (uint32_t idx : m.indices) ASSERT_LT(idx, m.vertices.size());
        const bool fish =
            i >= static_cast<int>(MeshKind::FishForm0) && i <= static_cast<int>(MeshKind::FishForm5);
        if (fish) continue;
        Vec3 lo = m.boundsMin(), hi = m.boundsMax();
        // Reef creatures are modelled at their own size, each within a metre and a half of its centre.
        if (i >= static_cast<int>(MeshKind::ReefFish) && i <= static_cast<int>(MeshKind::Urchin)) {
            for (float v : {lo.x, lo.y, lo.z}) EXPECT_GE(v, -1.5f);
            for (float v : {hi.x, hi.y, hi.z}) EXPECT_LE(v, 1.5f);
            continue;
        }
        // A run's first piece carries the abyss of the gap before it: down to just above the sea
        // floor and one piece length back, and no further.
        if (kind == MeshKind::PlatformStart) {
            EXPECT_NEAR(lo.y, 0.5f - kSeaFloorDrop, 0.05f);
            EXPECT_GT(lo.y, 0.5f - kSeaFloorDrop);
            EXPECT_NEAR(lo.z, -1.5f, 0.01f);
            lo.y = lo.z = -0.5f;  // the rest stays in the box
        }
        // Unit box, with a little room for lips and ornaments.
        for (float v : {lo.x, lo.y, lo.z}) EXPECT_GE(v, -0.56f);
        for (float v : {hi.x, hi.y, hi.z}) EXPECT_LE(v, 0.62f);
    }
}

TEST(ProceduralMeshes, TrackTopsSitAtTheColliderTop) {
    for (MeshKind k :
         {MeshKind::PlatformPiece, MeshKind::PlatformEnd, MeshKind::FinishPlatform, MeshKind::SeaFloor}) {
        SCOPED_TRACE(MeshKindName(k));
        MeshData m = BuildMesh(k);
        EXPECT_NEAR(m.boundsMin().y, -0.5f, 0.02f);
        // The walking surface is at 0.5 (lips may stand slightly higher).
        int onTop = 0;
        for (const auto& v : m.vertices)
            if (std::fabs(v.position[1] - 0.5f) < 0.02f && v.normal[1] > 0.9f) ++onTop;
        EXPECT_GT(onTop, 12);
    }
}

TEST(ProceduralMeshes, FishFormsGrowAndMatchTheirStatedLengths) {
    float previous = 0.0f;
    for (int f = 0; f < kFishFormCount; ++f) {
        MeshData m = BuildMesh(FishFormMesh(f));
        float length = m.boundsMax().z - m.boundsMin().z;
        EXPECT_GT(length, previous) << "form " << f;
        EXPECT_NEAR(length, kFishFormLengths[f], kFishFormLengths[f] * 0.12f) << "form " << f;
        // Scenes lift the model by the stated drop to keep its fins out of the track.
        EXPECT_NEAR(-m.boundsMin().y, kFishFormDrops[f], 0.02f) << "form " << f;
        // Nose forward: more of the body ahead of the middle than the tail fin behind it reaches.
        EXPECT_GT(m.boundsMax().z, 0.0f);
        previous = length;
    }
}

TEST(ProceduralMeshes, ClosedShapesFaceOutwards) {
    // Front faces wind clockwise in the left-handed world: their normal points away from the centre.
    for (MeshKind k : {MeshKind::Cube, MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Rock}) {
        SCOPED_TRACE(MeshKindName(k));
        MeshData m = BuildMesh(k);
        int inward = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const auto& a = m.vertices[m.indices[t]].position;
            const auto& b = m.vertices[m.indices[t + 1]].position;
            const auto& c = m.vertices[m.indices[t + 2]].position;
            Vec3 pa{a[0], a[1], a[2]}, pb{b[0], b[1], b[2]}, pc{c[0], c[1], c[2]};
            Vec3 n = Cross(pb - pa, pc - pa);
            if (n.SqrMagnitude() < 1e-12f) continue;
            if (Dot(n, (pa + pb + pc) / 3.0f) < 0) ++inward;
        }
        EXPECT_EQ(inward, 0);
    }
}
