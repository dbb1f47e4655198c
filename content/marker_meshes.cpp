// The marks that tell fish apart at a glance: the ring around the player's fish and the edible and
// danger marks of the fish on the track. Each is told apart by its shape as well as its colour (a
// ring with an arrow, a plain ring, a spiked ring and a warning sign), so they read without colour.
#include <cmath>

#include "content/procedural_meshes.h"
#include "platform/math/mathf.h"

namespace content::meshes {

using namespace engine;

namespace {

constexpr float kThickness = 0.04f;

// A flat ring on the x-z plane around the origin, made of short boxes.
void FlatRing(MeshBuilder& b, float outer, float inner, int segments) {
    const float mid = (outer + inner) * 0.5f;
    const float chord = 2.0f * mathf::kPi * mid / static_cast<float>(segments) * 1.08f;
    for (int i = 0; i < segments; ++i) {
        const float degrees = 360.0f * static_cast<float>(i) / static_cast<float>(segments);
        b.SetPlacement({}, Quat::Euler(0.0f, degrees, 0.0f));
        b.Box({0.0f, 0.0f, mid}, {chord, kThickness, outer - inner});
    }
    b.ResetPlacement();
}

// A flat convex shape on the x-z plane: `outline` as (x, z) points, clockwise seen from above.
void FlatShape(MeshBuilder& b, const std::vector<Vec2>& outline, Vec3 at = {}) {
    b.SetPlacement(at, Quat::Euler(90.0f, 0.0f, 0.0f));
    Prism(b, outline, kThickness);
    b.ResetPlacement();
}

// An upright shape in the x-y plane, facing -z: `outline` clockwise seen from the front.
void UprightShape(MeshBuilder& b, const std::vector<Vec2>& outline, float z, float depth) {
    b.SetPlacement({0.0f, 0.0f, z});
    Prism(b, outline, depth);
    b.ResetPlacement();
}

}  // namespace

void BuildMarker(MeshBuilder& b, MeshKind kind) {
    switch (kind) {
        case MeshKind::MarkerPlayer: {
            // A bright ring with an arrowhead ahead of it, pointing the way the fish swims.
            b.SetColor({1.0f, 0.86f, 0.15f});
            FlatRing(b, 0.4f, 0.33f, 32);
            FlatShape(b, {{-0.13f, 0.42f}, {0.0f, 0.6f}, {0.13f, 0.42f}});
            b.SetColor({1.0f, 0.98f, 0.9f});
            FlatRing(b, 0.33f, 0.3f, 32);
            break;
        }
        case MeshKind::MarkerEdible:
            // Round and calm.
            b.SetColor({0.3f, 1.0f, 0.55f});
            FlatRing(b, 0.5f, 0.4f, 32);
            break;
        case MeshKind::MarkerDanger: {
            // Spiked all round: a saw blade.
            b.SetColor({1.0f, 0.18f, 0.12f});
            FlatRing(b, 0.4f, 0.32f, 28);
            constexpr int kSpikes = 10;
            for (int i = 0; i < kSpikes; ++i) {
                const float a = 2.0f * mathf::kPi * static_cast<float>(i) / kSpikes;
                const float w = 0.1f;
                const Vec2 dir{std::sin(a), std::cos(a)}, side{dir.y, -dir.x};
                const Vec2 base = dir * 0.38f, tip = dir * 0.5f;
                FlatShape(b, {base - side * w, tip, base + side * w});
            }
            break;
        }
        case MeshKind::MarkerWarning: {
            // A warning sign: a red triangle, a white face and a dark exclamation mark, facing -z.
            const float h = 0.5f;
            b.SetColor({1.0f, 0.18f, 0.12f});
            UprightShape(b, {{-h, -0.43f}, {0.0f, h}, {h, -0.43f}}, 0.0f, 0.06f);
            b.SetColor({1.0f, 0.97f, 0.92f});
            UprightShape(b, {{-0.33f, -0.33f}, {0.0f, 0.3f}, {0.33f, -0.33f}}, -0.04f, 0.02f);
            b.SetColor({0.1f, 0.05f, 0.05f});
            b.Box({0.0f, 0.02f, -0.055f}, {0.07f, 0.26f, 0.02f});
            b.Box({0.0f, -0.22f, -0.055f}, {0.07f, 0.07f, 0.02f});
            break;
        }
        default:
            break;
    }
}

}  // namespace content::meshes
