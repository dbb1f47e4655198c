// The reef's moving scenery: small decorative fish, a turtle and a ray that patrol, a starfish, a
// scallop shell, a sea fan and an urchin that turn, and two camera-facing sprites (a cluster of
// bubbles and a shaft of light). Movers have their nose along +z.
#include <cmath>

#include "content/procedural_meshes.h"
#include "platform/math/mathf.h"

namespace content::meshes {

using namespace engine;

namespace {

constexpr float kTau = 2.0f * mathf::kPi;

// A flat disc in the x-y plane facing -z (towards a camera behind it).
void Disc(MeshBuilder& b, Vec3 centre, float radius, int segments) {
    for (int i = 0; i < segments; ++i) {
        const float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
        // Clockwise seen from -z: towards the smaller angle.
        b.Triangle(centre, centre + Vec3{std::cos(a1), std::sin(a1), 0} * radius,
                   centre + Vec3{std::cos(a0), std::sin(a0), 0} * radius);
    }
}

// A ring in the x-y plane facing -z, from `inner` to `outer` radius.
void Ring(MeshBuilder& b, Vec3 centre, float inner, float outer, int segments) {
    for (int i = 0; i < segments; ++i) {
        const float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vec3 d0{std::cos(a0), std::sin(a0), 0}, d1{std::cos(a1), std::sin(a1), 0};
        b.Quad(centre + d0 * inner, centre + d1 * inner, centre + d1 * outer, centre + d0 * outer);
    }
}

// A cheap direction hash in 0..1, for patterns painted on spheres.
float Hash(Vec3 d, float cells) {
    const float h = std::sin(std::floor(d.x * cells) * 12.99f + std::floor(d.y * cells) * 78.23f +
                             std::floor(d.z * cells) * 37.72f) *
                    43758.55f;
    return h - std::floor(h);
}

// A branch of the sea fan from `from`, `length` long at `angle` (degrees from up) in the x-y plane,
// splitting into two smaller ones `depth` more times.
void FanBranch(MeshBuilder& b, Vec2 from, float angle, float length, float width, int depth) {
    const float a = angle * mathf::kDeg2Rad;
    const Vec2 dir{std::sin(a), std::cos(a)};
    const Vec2 to = from + dir * length;
    const Vec2 side{dir.y * width, -dir.x * width};
    const float w = 0.6f;  // the tip is narrower than the base
    b.DoubleTriangle({from.x - side.x, from.y - side.y, 0}, {to.x - side.x * w, to.y - side.y * w, 0},
                     {to.x + side.x * w, to.y + side.y * w, 0});
    b.DoubleTriangle({from.x - side.x, from.y - side.y, 0}, {to.x + side.x * w, to.y + side.y * w, 0},
                     {from.x + side.x, from.y + side.y, 0});
    if (depth == 0) return;
    const float spread = 24.0f + 6.0f * static_cast<float>(depth);
    FanBranch(b, to, angle - spread, length * 0.72f, width * 0.75f, depth - 1);
    FanBranch(b, to, angle + spread, length * 0.72f, width * 0.75f, depth - 1);
    if (depth >= 2) FanBranch(b, to, angle, length * 0.6f, width * 0.7f, depth - 2);
}

void BuildReefFish(MeshBuilder& b) {
    // A tall, slim little fish painted pale with darker bands, so that its material gives each
    // school its colour.
    b.Ellipsoid({0, 0, 0.05f}, {0.1f, 0.2f, 0.28f}, 10, 14, [](Vec3 d) {
        if (std::fabs(d.z - 0.35f) < 0.12f || std::fabs(d.z + 0.3f) < 0.1f) return Rgba(0.18f, 0.18f, 0.22f);
        return Lerp(Rgba(1.0f, 1.0f, 0.95f), Rgba(0.85f, 0.85f, 0.85f), d.y * 0.5f + 0.5f);
    });
    b.SetColor({0.8f, 0.8f, 0.8f});
    b.DoubleTriangle({0, 0, -0.18f}, {0, 0.16f, -0.4f}, {0, -0.16f, -0.4f});
    b.DoubleTriangle({0, 0.18f, 0.1f}, {0, 0.3f, -0.12f}, {0, 0.14f, -0.15f});
    b.SetColor({0.05f, 0.05f, 0.08f});
    for (float side : {-1.0f, 1.0f})
        b.Ellipsoid({side * 0.06f, 0.05f, 0.24f}, {0.025f, 0.035f, 0.035f}, 5, 6);
}

void BuildTurtle(MeshBuilder& b) {
    // A domed shell of olive and brown plates with a pale rim over a pale belly, a head and four
    // broad flippers.
    b.Ellipsoid({0, 0.05f, 0}, {0.45f, 0.22f, 0.55f}, 10, 16, [](Vec3 d) {
        if (d.y < -0.1f) return Rgba(0.88f, 0.82f, 0.58f);
        if (d.y < 0.25f) return Rgba(0.7f, 0.6f, 0.32f);
        return Hash(d, 3.0f) < 0.5f ? Rgba(0.26f, 0.4f, 0.14f) : Rgba(0.52f, 0.38f, 0.15f);
    });
    b.SetColor({0.45f, 0.58f, 0.36f});
    b.Ellipsoid({0, 0.04f, 0.66f}, {0.13f, 0.11f, 0.17f}, 8, 10);
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 shoulderFront{side * 0.32f, 0, 0.38f}, shoulderBack{side * 0.36f, 0, 0.12f};
        const Vec3 tip{side * 0.95f, -0.05f, -0.05f}, edge{side * 0.8f, -0.04f, 0.28f};
        b.DoubleTriangle(shoulderFront, edge, tip);
        b.DoubleTriangle(shoulderFront, tip, shoulderBack);
        b.DoubleTriangle({side * 0.28f, 0, -0.3f}, {side * 0.6f, -0.04f, -0.52f}, {side * 0.18f, 0, -0.5f});
        b.DoubleTriangle({side * 0.28f, 0, -0.3f}, {side * 0.5f, -0.03f, -0.3f},
                         {side * 0.6f, -0.04f, -0.52f});
    }
    b.SetColor({0.05f, 0.05f, 0.05f});
    for (float side : {-1.0f, 1.0f})
        b.Ellipsoid({side * 0.09f, 0.08f, 0.76f}, {0.025f, 0.025f, 0.025f}, 4, 6);
}

void BuildRay(MeshBuilder& b) {
    // Diamond wings, dark blue-grey with pale spots on top and white below, and a whip of a tail.
    const Vec3 nose{0, 0, 0.55f}, left{-1.0f, 0, -0.05f}, right{1.0f, 0, -0.05f}, back{0, 0, -0.45f};
    const Vec3 ridge{0, 0.08f, 0.05f}, keel{0, -0.05f, 0.05f};
    b.SetColor({0.3f, 0.36f, 0.48f});
    b.Triangle(nose, right, ridge);
    b.Triangle(ridge, right, back);
    b.Triangle(nose, ridge, left);
    b.Triangle(ridge, back, left);
    b.SetColor({0.92f, 0.93f, 0.95f});
    b.Triangle(nose, keel, right);
    b.Triangle(keel, back, right);
    b.Triangle(nose, left, keel);
    b.Triangle(keel, left, back);
    b.SetColor({0.75f, 0.82f, 0.95f});
    for (const Vec3 spot : {Vec3{-0.4f, 0.035f, 0.0f}, Vec3{0.4f, 0.035f, 0.0f}, Vec3{0.0f, 0.075f, -0.1f},
                            Vec3{-0.2f, 0.05f, 0.2f}, Vec3{0.2f, 0.05f, 0.2f}})
        b.Ellipsoid(spot, {0.06f, 0.015f, 0.06f}, 4, 6);
    b.SetColor({0.25f, 0.3f, 0.4f});
    b.SetPlacement({0, 0, -0.45f}, Quat::FromToRotation(Vec3::Up(), Vec3::Back()));
    b.Cylinder({0, 0.45f, 0}, 0.035f, 0.005f, 0.9f, 5);
    b.ResetPlacement();
}

void BuildStarfish(MeshBuilder& b) {
    // Five tapering arms around a round middle, flat on the sand.
    b.SetColor({1.0f, 0.45f, 0.25f});
    b.Cylinder({0, 0, 0}, 0.16f, 0.14f, 0.12f, 10);
    for (int arm = 0; arm < 5; ++arm) {
        b.SetPlacement({}, Quat::Euler(0, 72.0f * static_cast<float>(arm), 0) * Quat::Euler(90, 0, 0));
        b.Cylinder({0, 0.24f, 0}, 0.12f, 0.035f, 0.36f, 6);
    }
    b.ResetPlacement();
    b.SetColor({1.0f, 0.85f, 0.6f});
    for (int arm = 0; arm < 5; ++arm) {
        const float a = 72.0f * static_cast<float>(arm) * mathf::kDeg2Rad;
        for (float r : {0.18f, 0.3f})
            b.Ellipsoid({std::sin(a) * r, 0.07f - r * 0.1f, std::cos(a) * r}, Vec3::One() * 0.025f, 3, 5);
    }
}

void BuildShell(MeshBuilder& b) {
    // A scallop: a ribbed fan of pale pink and cream with a small hinge at the back.
    b.Ellipsoid({0, 0, 0.05f}, {0.48f, 0.16f, 0.42f}, 8, 24, [](Vec3 d) {
        const float angle = std::atan2(d.x, d.z);
        const bool rib = std::fmod(std::fabs(angle) * 6.0f, 1.0f) < 0.5f;
        if (d.y < -0.2f) return Rgba(0.95f, 0.9f, 0.85f);
        return rib ? Rgba(1.0f, 0.78f, 0.72f) : Rgba(1.0f, 0.93f, 0.86f);
    });
    b.SetColor({0.95f, 0.75f, 0.7f});
    b.Box({0, 0, -0.38f}, {0.36f, 0.1f, 0.14f});
}

void BuildSeaFan(MeshBuilder& b) {
    // A flat branching fan on a short trunk, in the x-y plane, from y = -0.5 up.
    b.SetColor({0.9f, 0.35f, 0.8f});
    FanBranch(b, {0, -0.5f}, 0.0f, 0.3f, 0.04f, 4);
    b.SetColor({0.55f, 0.2f, 0.45f});
    b.Cylinder({0, -0.47f, 0}, 0.08f, 0.05f, 0.06f, 8);
}

void BuildUrchin(MeshBuilder& b) {
    // A dark round body bristling with long spines, spread evenly over the sphere.
    b.SetColor({0.22f, 0.1f, 0.3f});
    b.Ellipsoid({}, Vec3::One() * 0.22f, 8, 12);
    b.SetColor({0.35f, 0.15f, 0.45f});
    constexpr int kSpines = 42;
    for (int i = 0; i < kSpines; ++i) {
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / kSpines;
        const float r = std::sqrt(1.0f - y * y);
        const float a = static_cast<float>(i) * 2.39996f;  // the golden angle
        const Vec3 d{std::cos(a) * r, y, std::sin(a) * r};
        b.SetPlacement(d * 0.2f, Quat::FromToRotation(Vec3::Up(), d));
        b.Cylinder({0, 0.14f, 0}, 0.025f, 0.0f, 0.28f, 4, false);
    }
    b.ResetPlacement();
}

void BuildBubbles(MeshBuilder& b) {
    // A loose cluster of bubbles facing -z: each a bright rim around a faint middle, with a glint.
    struct Bubble {
        float x, y, r;
    };
    const Bubble bubbles[] = {{-0.15f, -0.3f, 0.16f}, {0.12f, -0.05f, 0.11f}, {-0.08f, 0.18f, 0.08f},
                              {0.1f, 0.33f, 0.06f},   {0.25f, -0.3f, 0.07f},  {-0.22f, 0.38f, 0.045f}};
    for (const Bubble& bubble : bubbles) {
        const Vec3 c{bubble.x, bubble.y, 0};
        b.SetColor({0.75f, 0.92f, 1.0f, 0.18f});
        Disc(b, c, bubble.r * 0.85f, 16);
        b.SetColor({0.9f, 0.98f, 1.0f, 0.75f});
        Ring(b, c, bubble.r * 0.85f, bubble.r, 16);
        b.SetColor({1.0f, 1.0f, 1.0f, 0.9f});
        Disc(b, c + Vec3{-bubble.r * 0.4f, bubble.r * 0.4f, -0.001f}, bubble.r * 0.18f, 8);
    }
}

void BuildLightShaft(MeshBuilder& b) {
    // A shaft of light from the surface, in the x-y plane facing -z: brightest at the top, widening
    // and fading out towards the bottom.
    const int rows = 8;
    for (int i = 0; i < rows; ++i) {
        const float t0 = static_cast<float>(i) / rows, t1 = static_cast<float>(i + 1) / rows;
        const float y0 = 0.5f - t0, y1 = 0.5f - t1;
        const float w0 = 0.3f + 0.2f * t0, w1 = 0.3f + 0.2f * t1;
        // Vertex colours along the shaft: one quad per row, its alpha the row's mean.
        b.SetColor({0.9f, 1.0f, 0.95f, 0.45f * (1.0f - 0.5f * (t0 + t1))});
        b.Quad({-w1, y1, 0}, {-w0, y0, 0}, {w0, y0, 0}, {w1, y1, 0});
    }
}

}  // namespace

void BuildReefLife(MeshBuilder& b, MeshKind kind) {
    switch (kind) {
        case MeshKind::ReefFish:
            BuildReefFish(b);
            break;
        case MeshKind::Turtle:
            BuildTurtle(b);
            break;
        case MeshKind::Ray:
            BuildRay(b);
            break;
        case MeshKind::Starfish:
            BuildStarfish(b);
            break;
        case MeshKind::Shell:
            BuildShell(b);
            break;
        case MeshKind::SeaFan:
            BuildSeaFan(b);
            break;
        case MeshKind::Urchin:
            BuildUrchin(b);
            break;
        case MeshKind::Bubbles:
            BuildBubbles(b);
            break;
        case MeshKind::LightShaft:
            BuildLightShaft(b);
            break;
        default:
            break;
    }
}

}  // namespace content::meshes
