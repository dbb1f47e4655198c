// Platform pieces, connectors, the finish platform and the sea floor.
#include <cmath>

#include "content/procedural_meshes.h"

namespace content::meshes {

using namespace engine;

namespace {
constexpr Rgba kStoneSide{0.46f, 0.38f, 0.33f};
constexpr Rgba kStoneDark{0.30f, 0.25f, 0.24f};
constexpr Rgba kTileA{0.74f, 0.68f, 0.56f};
constexpr Rgba kTileB{0.64f, 0.59f, 0.50f};
constexpr Rgba kRim{0.20f, 0.62f, 0.70f};

// The slab under the top tiles, and a lip along both long edges.
void Slab(MeshBuilder& b, Rgba rim) {
    b.SetColor(kStoneSide);
    b.Box({0, -0.05f, 0}, {1.0f, 0.9f, 1.0f});
    b.SetColor(kStoneDark);
    b.Box({0, -0.47f, 0}, {0.9f, 0.06f, 0.9f});  // darker underside
    b.SetColor(rim);
    b.Box({-0.485f, 0.47f, 0}, {0.03f, 0.1f, 1.0f});
    b.Box({0.485f, 0.47f, 0}, {0.03f, 0.1f, 1.0f});
}

// Tiles of the top face (y = 0.5) between z0 and z1; `colour(ix, iz)` picks each tile.
template <class F>
void Tiles(MeshBuilder& b, int nx, int nz, float z0, float z1, F colour) {
    const float x0 = -0.47f, x1 = 0.47f;
    for (int iz = 0; iz < nz; ++iz)
        for (int ix = 0; ix < nx; ++ix) {
            float ax = x0 + (x1 - x0) * static_cast<float>(ix) / static_cast<float>(nx);
            float bx = x0 + (x1 - x0) * static_cast<float>(ix + 1) / static_cast<float>(nx);
            float az = z0 + (z1 - z0) * static_cast<float>(iz) / static_cast<float>(nz);
            float bz = z0 + (z1 - z0) * static_cast<float>(iz + 1) / static_cast<float>(nz);
            b.SetColor(colour(ix, iz));
            b.Quad({ax, 0.5f, az}, {ax, 0.5f, bz}, {bx, 0.5f, bz}, {bx, 0.5f, az});
        }
    b.SetColor(kStoneSide);
    b.Box({0, 0.44f, (z0 + z1) * 0.5f}, {0.94f, 0.1f, z1 - z0});  // filler just under the tiles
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
            Slab(b, kRim);
            Tiles(b, 3, 8, -0.5f, 0.5f, Paving);
            break;
        case MeshKind::FinishPlatform: {
            const Rgba gold{0.95f, 0.75f, 0.2f};
            Slab(b, gold);
            Tiles(b, 3, 3, -0.5f, -0.1f, Paving);
            Tiles(b, 8, 3, -0.1f, 0.2f, Chequer);
            Tiles(b, 3, 3, 0.2f, 0.5f, [&](int, int) { return gold; });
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
