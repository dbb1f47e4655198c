// The six fish forms: each a different animal shape, size and colouring, nose along +z.
#include <array>
#include <cmath>

#include "content/procedural_meshes.h"
#include "platform/math/mathf.h"

namespace content::meshes {

using namespace engine;

namespace {

struct Palette {
    Rgba back, belly, fin;
};

// A body of radii r, darker on the back and paler on the belly; `bands` paints extra stripes.
void Body(MeshBuilder& b, Vec3 centre, Vec3 r, const Palette& p,
          const std::function<bool(Vec3)>& band = nullptr, Rgba bandColour = Rgba::White()) {
    b.Ellipsoid(centre, r, 12, 18, [&](Vec3 d) {
        if (band && band(d)) return bandColour;
        return Lerp(p.belly, p.back, d.y * 0.5f + 0.5f);
    });
}

void Eyes(MeshBuilder& b, Vec3 at, float size) {
    for (float side : {-1.0f, 1.0f}) {
        b.SetColor({0.97f, 0.97f, 0.95f});
        b.Ellipsoid({at.x * side, at.y, at.z}, Vec3{0.5f, 1, 1} * size, 6, 8);
        b.SetColor({0.02f, 0.02f, 0.05f});
        b.Ellipsoid({at.x * side + side * size * 0.3f, at.y, at.z + size * 0.25f},
                    Vec3{0.35f, 0.6f, 0.6f} * size, 6, 8);
    }
}

// A fin in the fish's middle plane (x = 0) with some body to it: the triangle root-b-c, `rootHalf`
// thick either side at its root and tapering to a sliver at its other corners. A fin of no
// thickness is seen edge-on from the chase camera behind the fish and breaks up into stray pixels.
void MidFin(MeshBuilder& b, Vec3 root, Vec3 p, Vec3 q, float rootHalf) {
    const float tipHalf = rootHalf * 0.25f;
    const Vec3 r0{-rootHalf, root.y, root.z}, r1{rootHalf, root.y, root.z};
    const Vec3 p0{-tipHalf, p.y, p.z}, p1{tipHalf, p.y, p.z};
    const Vec3 q0{-tipHalf, q.y, q.z}, q1{tipHalf, q.y, q.z};
    b.DoubleTriangle(r1, p1, q1);
    b.DoubleTriangle(r0, q0, p0);
    for (auto [a0, a1, c0, c1] :
         {std::array{r0, r1, p0, p1}, std::array{p0, p1, q0, q1}, std::array{q0, q1, r0, r1}}) {
        b.DoubleTriangle(a0, a1, c1);
        b.DoubleTriangle(a0, c1, c0);
    }
}

// A tail fin behind z0: a fork whose lobes reach `spread` up and down and `length` back, as thick at
// its root as `rootHalf` either side.
void Tail(MeshBuilder& b, float z0, float length, float spreadUp, float spreadDown, Rgba colour,
          float rootHalf) {
    b.SetColor(colour);
    MidFin(b, {0, 0, z0 + length * 0.2f}, {0, spreadUp, z0 - length}, {0, 0.02f, z0 - length * 0.55f},
           rootHalf);
    MidFin(b, {0, 0, z0 + length * 0.2f}, {0, -0.02f, z0 - length * 0.55f}, {0, -spreadDown, z0 - length},
           rootHalf);
}

// A fin standing on the body: base from zFront to zBack at height y, tip at (tipZ, y + height).
void Fin(MeshBuilder& b, float y, float zFront, float zBack, float tipZ, float height, Rgba colour) {
    b.SetColor(colour);
    const float half = 0.12f * std::fabs(height);  // thicker as it is taller
    MidFin(b, {0, y, (zFront + zBack) * 0.5f}, {0, y + height, tipZ}, {0, y, zBack}, half);
    MidFin(b, {0, y, (zFront + zBack) * 0.5f}, {0, y, zFront}, {0, y + height, tipZ}, half);
}

// Side fins sticking out and back from (±x, y, z).
void SideFins(MeshBuilder& b, float x, float y, float z, float length, Rgba colour) {
    b.SetColor(colour);
    for (float s : {-1.0f, 1.0f})
        b.DoubleTriangle({s * x, y, z}, {s * (x + length * 0.8f), y - length * 0.3f, z - length},
                         {s * x, y, z - length * 0.6f});
}

}  // namespace

void BuildFish(MeshBuilder& b, int form) {
    switch (form) {
        case 0: {  // minnow: small and slim; pale, so that the player's colour tints it orange
            Palette p{{0.85f, 0.6f, 0.5f}, {1.0f, 1.0f, 0.92f}, {1.0f, 0.85f, 0.6f}};
            Body(b, {0, 0, 0.1f}, {0.13f, 0.17f, 0.28f}, p);
            Tail(b, -0.14f, 0.24f, 0.16f, 0.16f, p.fin, 0.02f);
            Fin(b, 0.14f, 0.15f, -0.05f, -0.08f, 0.1f, p.fin);
            Eyes(b, {0.08f, 0.05f, 0.27f}, 0.05f);
            break;
        }
        case 1: {  // banded tang: royal blue with two white bands and a yellow tail
            Palette p{{0.08f, 0.22f, 0.85f}, {0.35f, 0.6f, 1.0f}, {1.0f, 0.85f, 0.1f}};
            auto band = [](Vec3 d) {
                return std::fabs(d.z - 0.45f) < 0.12f || std::fabs(d.z + 0.25f) < 0.12f;
            };
            Body(b, {0, 0, 0.08f}, {0.17f, 0.23f, 0.36f}, p, band, Rgba(0.98f, 0.98f, 0.98f));
            Tail(b, -0.22f, 0.22f, 0.2f, 0.2f, p.fin, 0.05f);
            Fin(b, 0.2f, 0.25f, -0.15f, -0.1f, 0.14f, p.fin);
            SideFins(b, 0.15f, -0.05f, 0.15f, 0.18f, p.back);
            Eyes(b, {0.1f, 0.07f, 0.33f}, 0.06f);
            break;
        }
        case 2: {  // angelfish: flat and tall with long sweeping fins, yellow with black stripes
            Palette p{{0.95f, 0.75f, 0.08f}, {1.0f, 0.95f, 0.45f}, {1.0f, 0.86f, 0.15f}};
            auto band = [](Vec3 d) { return std::fmod(std::fabs(d.z) * 5.0f, 1.0f) < 0.3f; };
            // Thick enough to read as a body, not a line, from behind and head on.
            Body(b, {0, 0, 0.1f}, {0.13f, 0.38f, 0.36f}, p, band, Rgba(0.08f, 0.08f, 0.1f));
            Fin(b, 0.3f, 0.25f, -0.2f, -0.45f, 0.26f, p.fin);
            Fin(b, -0.3f, 0.25f, -0.2f, -0.45f, -0.26f, p.fin);
            Tail(b, -0.22f, 0.35f, 0.25f, 0.25f, p.fin, 0.04f);
            Eyes(b, {0.06f, 0.1f, 0.32f}, 0.065f);
            break;
        }
        case 3: {  // pufferfish: a round spiky ball, leaf green with a pale belly
            Palette p{{0.35f, 0.68f, 0.18f}, {0.97f, 0.95f, 0.8f}, {0.55f, 0.8f, 0.3f}};
            Body(b, {0, 0, 0.05f}, {0.5f, 0.48f, 0.55f}, p);
            b.SetColor({0.15f, 0.3f, 0.08f});
            for (int i = 0; i < 5; ++i)
                for (int j = 0; j < 8; ++j) {
                    float v = 0.45f + 0.55f * static_cast<float>(i);
                    float u =
                        2.0f * mathf::kPi * (static_cast<float>(j) + 0.5f * static_cast<float>(i % 2)) / 8.0f;
                    Vec3 d{std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u)};
                    Vec3 base = Vec3{0, 0, 0.05f} + Scale(d, {0.48f, 0.46f, 0.53f});
                    b.SetPlacement(base, Quat::FromToRotation(Vec3::Up(), d));
                    b.Cylinder({0, 0.06f, 0}, 0.04f, 0.0f, 0.12f, 5, false);
                }
            b.ResetPlacement();
            Tail(b, -0.45f, 0.28f, 0.2f, 0.2f, p.fin, 0.08f);
            SideFins(b, 0.45f, 0.0f, 0.2f, 0.2f, p.fin);
            Eyes(b, {0.3f, 0.18f, 0.45f}, 0.11f);
            break;
        }
        case 4: {  // swordfish: long and slim, violet with a silver belly, a sword of a nose and a blue sail
            Palette p{{0.45f, 0.18f, 0.75f}, {0.88f, 0.85f, 0.95f}, {0.2f, 0.55f, 1.0f}};
            Body(b, {0, 0, 0.05f}, {0.16f, 0.2f, 0.55f}, p);
            b.SetColor({0.55f, 0.5f, 0.65f});
            b.SetPlacement({0, 0.02f, 0.55f}, Quat::FromToRotation(Vec3::Up(), Vec3::Forward()));
            b.Cylinder({0, 0.17f, 0}, 0.05f, 0.0f, 0.34f, 6);
            b.ResetPlacement();
            Fin(b, 0.17f, 0.3f, -0.15f, 0.1f, 0.4f, p.fin);
            Tail(b, -0.48f, 0.4f, 0.38f, 0.38f, p.fin, 0.05f);
            SideFins(b, 0.14f, -0.08f, 0.25f, 0.25f, p.fin);
            Eyes(b, {0.1f, 0.06f, 0.45f}, 0.055f);
            break;
        }
        default: {  // shark: the biggest, grey with a white belly, high dorsal fin and crescent tail
            Palette p{{0.46f, 0.5f, 0.56f}, {0.97f, 0.97f, 0.97f}, {0.4f, 0.44f, 0.5f}};
            Body(b, {0, 0, 0.1f}, {0.3f, 0.32f, 0.82f}, p);
            Fin(b, 0.26f, 0.3f, -0.15f, -0.25f, 0.5f, p.fin);
            Fin(b, -0.25f, -0.25f, -0.45f, -0.5f, -0.15f, p.fin);
            b.SetColor(p.fin);
            // Crescent tail with a taller upper lobe.
            MidFin(b, {0, 0, -0.62f}, {0, 0.55f, -1.1f}, {0, 0.05f, -0.82f}, 0.09f);
            MidFin(b, {0, 0, -0.62f}, {0, -0.05f, -0.82f}, {0, -0.35f, -1.0f}, 0.09f);
            SideFins(b, 0.26f, -0.15f, 0.3f, 0.45f, p.fin);
            // Gill slits.
            b.SetColor({0.2f, 0.22f, 0.26f});
            for (float s : {-1.0f, 1.0f})
                for (int i = 0; i < 3; ++i)
                    b.Box({s * 0.27f, 0.02f, 0.42f - 0.06f * static_cast<float>(i)}, {0.02f, 0.16f, 0.015f});
            Eyes(b, {0.18f, 0.1f, 0.7f}, 0.06f);
            break;
        }
    }
}

}  // namespace content::meshes
