// Platform pieces, connectors, the finish platform and the sea floor.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/procedural_meshes.h"

namespace content::meshes {

using namespace engine;

namespace {
constexpr Rgba kStoneSide{0.46f, 0.38f, 0.33f};
constexpr Rgba kStoneDark{0.30f, 0.25f, 0.24f};
constexpr Rgba kTileA{0.74f, 0.68f, 0.56f};
constexpr Rgba kTileB{0.64f, 0.59f, 0.50f};
constexpr Rgba kStoneShade{0.12f, 0.11f, 0.12f};
constexpr Rgba kRim{0.20f, 0.62f, 0.70f};
// The abyss under a gap: dark rock at the top fading into the deep water's blue-black.
constexpr Rgba kAbyssTop{0.22f, 0.20f, 0.21f};
constexpr Rgba kAbyssDeep{0.02f, 0.06f, 0.11f};
constexpr Rgba kHazardYellow{1.0f, 0.78f, 0.08f};
constexpr Rgba kHazardDark{0.10f, 0.09f, 0.09f};

// The part of a convex outline (x sideways, y forward) on one side of the line x = edge: side 1
// keeps x >= edge, side -1 keeps x <= edge.
std::vector<Vec2> ClipX(const std::vector<Vec2>& poly, float edge, float side) {
    std::vector<Vec2> out;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i], c = poly[(i + 1) % poly.size()];
        const bool aIn = (a.x - edge) * side >= 0.0f, cIn = (c.x - edge) * side >= 0.0f;
        if (aIn) out.push_back(a);
        if (aIn != cIn) {
            const float t = (edge - a.x) / (c.x - a.x);
            out.push_back({edge, a.y + (c.y - a.y) * t});
        }
    }
    return out;
}

// A lip along both long edges of the top. It goes into the mesh before the tiles: where the two
// meet at the very same depth, the tile drawn later is the one seen.
void Rims(MeshBuilder& b, Rgba rim) {
    b.SetColor(rim);
    b.Box({-0.485f, 0.47f, 0}, {0.03f, 0.1f, 1.0f});
    b.Box({0.485f, 0.47f, 0}, {0.03f, 0.1f, 1.0f});
}

// The slab under the top tiles. Its sides darken towards the bottom, so that an end facing a gap
// reads as an edge in shade rather than more ground.
void Slab(MeshBuilder& b) {
    b.SetPaint(
        [](Vec3 p) { return Lerp(kStoneShade, kStoneSide, std::clamp((p.y + 0.5f) / 0.9f, 0.0f, 1.0f)); });
    b.Box({0, -0.05f, 0}, {1.0f, 0.9f, 1.0f});
    b.SetPaint(nullptr);
    b.SetColor(kStoneDark);
    b.Box({0, -0.47f, 0}, {0.9f, 0.06f, 0.9f});  // darker underside
}

// Tiles of the top face (y = 0.5) between z0 and z1; `colour(ix, iz)` picks each tile. They go
// into the mesh before the slab and the filler under them, so that their depth hides those faces
// before the shader has run for them.
template <class F>
void Tiles(MeshBuilder& b, int nx, int nz, float z0, float z1, F colour, float y = 0.5f) {
    const float x0 = -0.47f, x1 = 0.47f;
    for (int iz = 0; iz < nz; ++iz)
        for (int ix = 0; ix < nx; ++ix) {
            float ax = x0 + (x1 - x0) * static_cast<float>(ix) / static_cast<float>(nx);
            float bx = x0 + (x1 - x0) * static_cast<float>(ix + 1) / static_cast<float>(nx);
            float az = z0 + (z1 - z0) * static_cast<float>(iz) / static_cast<float>(nz);
            float bz = z0 + (z1 - z0) * static_cast<float>(iz + 1) / static_cast<float>(nz);
            b.SetColor(colour(ix, iz));
            b.Quad({ax, y, az}, {ax, y, bz}, {bx, y, bz}, {bx, y, az});
        }
}

// The filler just under the tiles between z0 and z1, after the slab (its ends lie in the slab's).
void Filler(MeshBuilder& b, float z0, float z1) {
    b.SetColor(kStoneSide);
    b.Box({0, 0.44f, (z0 + z1) * 0.5f}, {0.94f, 0.1f, z1 - z0});
}

// A shaft under the gap before a piece: its front wall drops from the piece's underside to the sea
// floor, its side walls and floor close it, so that a gap shows a dark drop instead of the sand far
// below. It reaches one piece length back, the longest gap, and what a shorter gap leaves of it
// lies under the piece before, out of sight. Only its inner faces are drawn.
void Abyss(MeshBuilder& b) {
    const float top = -0.5f, bottom = 0.5f - kSeaFloorDrop + 0.03f;  // just above the sand
    const float front = -0.5f, back = -1.5f, x = 0.5f;
    b.SetPaint(
        [=](Vec3 p) { return Lerp(kAbyssDeep, kAbyssTop, std::sqrt((p.y - bottom) / (top - bottom))); });
    b.Quad({-x, bottom, front}, {-x, top, front}, {x, top, front}, {x, bottom, front});  // faces the gap
    b.Quad({-x, bottom, back}, {-x, top, back}, {-x, top, front}, {-x, bottom, front});  // left, faces +x
    b.Quad({x, bottom, front}, {x, top, front}, {x, top, back}, {x, bottom, back});      // right, faces -x
    b.Quad({-x, bottom, back}, {-x, bottom, front}, {x, bottom, front}, {x, bottom, back});  // floor
    b.SetPaint(nullptr);
}

// Yellow and dark stripes, slanted, across the top between z0 and z1: the last metres before a gap.
void HazardStripes(MeshBuilder& b, float z0, float z1) {
    const float x0 = -0.47f, x1 = 0.47f, y = 0.5f;
    const float width = 0.06f, slant = 0.05f;  // in the unit box: about 0.36 m wide across a 6 m slab
    int i = 0;
    for (float xa = x0 - slant - width; xa < x1; xa += width, ++i) {
        // The stripe's parallelogram, clipped to the band's sides.
        std::vector<Vec2> poly = {{xa, z0}, {xa + slant, z1}, {xa + slant + width, z1}, {xa + width, z0}};
        poly = ClipX(ClipX(poly, x0, 1.0f), x1, -1.0f);
        if (poly.size() < 3) continue;
        b.SetColor(i % 2 ? kHazardDark : kHazardYellow);
        for (size_t k = 1; k + 1 < poly.size(); ++k)
            b.Triangle({poly[0].x, y, poly[0].y}, {poly[k].x, y, poly[k].y},
                       {poly[k + 1].x, y, poly[k + 1].y});
    }
}

Rgba Chequer(int ix, int iz) {
    return (ix + iz) % 2 ? Rgba(0.08f, 0.08f, 0.1f) : Rgba(0.97f, 0.97f, 0.97f);
}
Rgba Paving(int ix, int iz) {
    return (ix + iz) % 2 ? kTileA : kTileB;
}
}  // namespace

void BuildTrack(MeshBuilder& b, MeshKind kind) {
    switch (kind) {
        case MeshKind::PlatformPiece:
            Rims(b, kRim);
            Tiles(b, 3, 8, -0.5f, 0.5f, Paving);
            Slab(b);
            Filler(b, -0.5f, 0.5f);
            break;
        case MeshKind::PlatformStart:
            Rims(b, kRim);
            Tiles(b, 3, 8, -0.5f, 0.5f, Paving);
            Slab(b);
            Filler(b, -0.5f, 0.5f);
            Abyss(b);
            break;
        case MeshKind::PlatformEnd:
            Rims(b, kRim);
            Tiles(b, 3, 7, -0.5f, 0.375f, Paving);
            HazardStripes(b, 0.375f, 0.5f);
            Slab(b);
            Filler(b, -0.5f, 0.375f);
            break;
        case MeshKind::FinishPlatform: {
            const Rgba gold{0.95f, 0.75f, 0.2f};
            // The finish slab overlaps the track's last piece: its top stands a centimetre higher so
            // that the two never fight over the same pixels.
            const float top = 0.51f;
            Rims(b, gold);
            Tiles(b, 3, 3, -0.5f, -0.1f, Paving, top);
            Tiles(b, 8, 3, -0.1f, 0.2f, Chequer, top);
            Tiles(
                b, 3, 3, 0.2f, 0.5f, [&](int, int) { return gold; }, top);
            Slab(b);
            Filler(b, -0.5f, -0.1f);
            Filler(b, -0.1f, 0.2f);
            Filler(b, 0.2f, 0.5f);
            break;
        }
        case MeshKind::Connector:
            b.SetColor({0.42f, 0.28f, 0.17f});
            for (int i = 0; i < 6; ++i)
                b.Box({0, 0.42f, -0.42f + 0.168f * static_cast<float>(i)}, {1.0f, 0.16f, 0.13f});
            b.SetColor({0.30f, 0.20f, 0.12f});
            b.Box({-0.46f, 0.1f, 0}, {0.08f, 0.6f, 1.0f});
            b.Box({0.46f, 0.1f, 0}, {0.08f, 0.6f, 1.0f});
            break;
        case MeshKind::SeaFloor: {
            const int n = 24;
            auto h = [](int i, int j) {
                return 0.5f + 0.012f * std::sin(static_cast<float>(i) * 1.7f) *
                                  std::cos(static_cast<float>(j) * 0.9f);
            };
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    float x0 = -0.5f + static_cast<float>(i) / n, x1 = x0 + 1.0f / n;
                    float z0 = -0.5f + static_cast<float>(j) / n, z1 = z0 + 1.0f / n;
                    float shade = 0.9f + 0.1f * std::sin(static_cast<float>(i * 7 + j * 3));
                    b.SetColor({0.58f * shade, 0.54f * shade, 0.42f * shade});
                    b.Quad({x0, h(i, j), z0}, {x0, h(i, j + 1), z1}, {x1, h(i + 1, j + 1), z1},
                           {x1, h(i + 1, j), z0});
                }
            b.SetColor({0.5f, 0.44f, 0.33f});
            b.Box({0, -0.01f, 0}, {1.0f, 0.98f, 1.0f});
            break;
        }
        default:
            break;
    }
}

}  // namespace content::meshes
