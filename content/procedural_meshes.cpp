/*
 * Turns a mesh kind into finished geometry. BuildMesh gives each call a fresh builder, passes it
 * to the shape function for that kind's group, and then builds mesh data from what was gathered.
 * Fish forms take one more step, a rescale of the built mesh to their listed length, while the
 * basic shapes come straight from the catalogue and leave the builder unused.
 */
#include "content/procedural_meshes.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/math/mathf.h"
#include "platform/render_model/mesh_catalog.h"

namespace content {

using namespace engine;

namespace meshes {

// Each cap is a triangle fan from the first point, which fills the outline correctly only if it is
// convex. Four points give two triangles per cap and four side quads; fewer than three give no
// caps.
void Prism(MeshBuilder& b, const std::vector<Vec2>& o, float depth) {
    const float zf = -depth * 0.5f, zb = depth * 0.5f;
    const size_t n = o.size();
    for (size_t i = 1; i + 1 < n; ++i) {
        b.Triangle({o[0].x, o[0].y, zf}, {o[i].x, o[i].y, zf}, {o[i + 1].x, o[i + 1].y, zf});
        // The last two corners are swapped against the front cap so that this one faces +z.
        b.Triangle({o[0].x, o[0].y, zb}, {o[i + 1].x, o[i + 1].y, zb}, {o[i].x, o[i].y, zb});
    }
    for (size_t i = 0; i < n; ++i) {
        // The modulo joins the last point back to the first, closing the wall.
        Vec2 p = o[i], q = o[(i + 1) % n];
        b.Quad({p.x, p.y, zb}, {q.x, q.y, zb}, {q.x, q.y, zf}, {p.x, p.y, zf});
    }
}

void SoftDisc(MeshBuilder& b) {
    // Rings of falling opacity: one patch with a soft edge, no texture needed.
    constexpr int kSegments = 24;
    constexpr float kRadii[] = {0.0f, 0.2f, 0.34f, 0.44f, 0.5f};
    // Opacity stays full out to 0.35 of the radius, then eases to zero at the rim. At radius 0.34,
    // r is 0.68, t about 0.51 and alpha about 0.49.
    b.SetPaint([](Vec3 p) {
        const float r = std::sqrt(p.x * p.x + p.z * p.z) / 0.5f;
        const float t = std::clamp((r - 0.35f) / 0.65f, 0.0f, 1.0f);
        return Rgba(1.0f, 1.0f, 1.0f, 1.0f - t * t * (3.0f - 2.0f * t));
    });
    for (int ring = 0; ring + 1 < static_cast<int>(std::size(kRadii)); ++ring)
        for (int i = 0; i < kSegments; ++i) {
            const float a0 = 2.0f * mathf::kPi * static_cast<float>(i) / kSegments;
            const float a1 = 2.0f * mathf::kPi * static_cast<float>(i + 1) / kSegments;
            auto at = [](float r, float a) { return Vec3{r * std::cos(a), 0.0f, r * std::sin(a)}; };
            const float r0 = kRadii[ring], r1 = kRadii[ring + 1];
            // Seen from above only; both windings so that no side is lost.
            b.DoubleTriangle(at(r0, a0), at(r1, a0), at(r1, a1));
            // The innermost ring starts at radius 0, where this second triangle would have two
            // corners at the centre and no area.
            if (r0 > 0.0f) b.DoubleTriangle(at(r0, a0), at(r1, a1), at(r0, a1));
        }
    b.SetPaint(nullptr);
}

// Works on its own copy. With z from -1 to 3 and length 2, the scale is 0.5 and the middle 1, so
// the ends land at -1 and 1. Sideways and upwards it scales about the origin without recentring.
MeshData FitLength(MeshData m, float length) {
    const Vec3 lo = m.boundsMin(), hi = m.boundsMax();
    // A mesh with no extent along z comes back unchanged, which avoids dividing by zero.
    if (hi.z <= lo.z) return m;
    const float s = length / (hi.z - lo.z);
    const float mid = (lo.z + hi.z) * 0.5f;
    for (auto& v : m.vertices) {
        v.position[0] *= s;
        v.position[1] *= s;
        v.position[2] = (v.position[2] - mid) * s;
    }
    return m;
}

}  // namespace meshes

MeshData BuildMesh(MeshKind kind) {
    MeshBuilder b;
    switch (kind) {
        case MeshKind::None:
        case MeshKind::Count:
            return {};
        case MeshKind::Cube:
        case MeshKind::Sphere:
        case MeshKind::Cylinder:
        case MeshKind::Quad:
            return MeshCatalog::Build(kind);
        case MeshKind::PlatformPiece:
        case MeshKind::Connector:
        case MeshKind::FinishPlatform:
        case MeshKind::SeaFloor:
        case MeshKind::PlatformStart:
        case MeshKind::PlatformEnd:
            meshes::BuildTrack(b, kind);
            break;
        case MeshKind::FishForm0:
        case MeshKind::FishForm1:
        case MeshKind::FishForm2:
        case MeshKind::FishForm3:
        case MeshKind::FishForm4:
        case MeshKind::FishForm5: {
            // The offset from the first form also indexes the length table, so the six forms must
            // stay consecutive and in the table's order.
            const int form = static_cast<int>(kind) - static_cast<int>(MeshKind::FishForm0);
            meshes::BuildFish(b, form);
            return meshes::FitLength(b.Build(), kFishFormLengths[form]);
        }
        case MeshKind::GateUpgrade:
        case MeshKind::GateDegrade:
            meshes::BuildGate(b, kind == MeshKind::GateUpgrade);
            return b.Build(true);
        case MeshKind::MarkerPlayer:
        case MeshKind::MarkerEdible:
        case MeshKind::MarkerDanger:
        case MeshKind::MarkerWarning:
            meshes::BuildMarker(b, kind);
            break;
        case MeshKind::PickupFreeze:
        case MeshKind::PickupInvert:
        case MeshKind::PickupDeformer:
        case MeshKind::PickupSpeed:
        case MeshKind::PickupShield:
        case MeshKind::PickupSize:
            meshes::BuildPickup(b, static_cast<int>(kind) - static_cast<int>(MeshKind::PickupFreeze));
            break;
        case MeshKind::Rock:
        case MeshKind::Seaweed:
        case MeshKind::Coral:
        case MeshKind::JetPack:
            meshes::BuildScenery(b, kind);
            break;
        case MeshKind::ReefFish:
        case MeshKind::Turtle:
        case MeshKind::Ray:
        case MeshKind::Starfish:
        case MeshKind::Shell:
        case MeshKind::SeaFan:
        case MeshKind::Urchin:
            meshes::BuildReefLife(b, kind);
            break;
        case MeshKind::Bubbles:
        case MeshKind::LightShaft:
            meshes::BuildReefLife(b, kind);
            return b.Build(true);
        case MeshKind::FishShadow:
            meshes::SoftDisc(b);
            return b.Build(true);
    }
    // Reached by the cases that break, and by a value matching no case, whose builder is still
    // untouched.
    return b.Build();
}

}  // namespace content
