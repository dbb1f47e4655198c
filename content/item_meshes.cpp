// Gates, pick-ups and scenery.
#include <cmath>

#include "content/procedural_meshes.h"
#include "platform/math/mathf.h"

namespace content::meshes {

using namespace engine;

namespace {

// An arrow pointing up (or down) in the x-y plane, `depth` thick.
void Arrow(MeshBuilder& b, float size, bool up, float depth) {
    float s = up ? 1.0f : -1.0f;
    float h = size * 0.5f;
    // Head and shaft, each convex, wound clockwise from -z for either direction.
    std::vector<Vec2> head{{-h, s * 0.05f * size}, {0, s * h}, {h, s * 0.05f * size}};
    // The shaft runs slightly into the head so that no gap shows between them: at size 0.5 the
    // head starts at y = 0.025 and the shaft ends at 0.03.
    std::vector<Vec2> shaft{
        {-h * 0.4f, -s * h}, {-h * 0.4f, s * 0.06f * size}, {h * 0.4f, s * 0.06f * size}, {h * 0.4f, -s * h}};
    // Negating y mirrors the outlines, which reverses their winding. The swaps reverse the order
    // of the points to restore it: the head goes from left, tip, right to right, tip, left.
    if (!up) {
        std::swap(head[0], head[2]);
        std::swap(shaft[0], shaft[3]);
        std::swap(shaft[1], shaft[2]);
    }
    Prism(b, head, depth);
    Prism(b, shaft, depth);
}

}  // namespace

void BuildGate(MeshBuilder& b, bool upgrade) {
    const Rgba post = upgrade ? Rgba(0.25f, 0.8f, 0.35f) : Rgba(0.6f, 0.1f, 0.12f);
    const Rgba panel = upgrade ? Rgba(0.2f, 0.95f, 0.45f, 0.4f) : Rgba(0.95f, 0.15f, 0.15f, 0.4f);
    const Rgba arrow = upgrade ? Rgba(0.92f, 1.0f, 0.92f) : Rgba(1.0f, 0.88f, 0.85f);
    // The see-through panel first: the frame and the arrow are drawn over it, crisp.
    b.SetColor(panel);
    // Fills the opening exactly: x from -0.4 to 0.4 between the posts, y from -0.5 up to the
    // beam's underside at 0.4.
    b.Box({0, -0.05f, 0}, {0.8f, 0.9f, 0.02f});
    b.SetColor(post);
    b.Box({-0.45f, 0, 0}, {0.1f, 1.0f, 0.1f});
    b.Box({0.45f, 0, 0}, {0.1f, 1.0f, 0.1f});
    b.Box({0, 0.45f, 0}, {1.0f, 0.1f, 0.1f});
    // Upgrade gates wear a plus on top, degrade gates spikes: told apart by shape as well as colour.
    if (upgrade) {
        // The badge sinks a little into the beam, whose top is at 0.5, and rises above the unit
        // box to about 0.615.
        b.Box({0, 0.55f, 0}, {0.13f, 0.045f, 0.05f});
        b.Box({0, 0.55f, 0}, {0.045f, 0.13f, 0.05f});
    } else {
        for (float x : {-0.3f, 0.0f, 0.3f}) b.Cylinder({x, 0.55f, 0}, 0.04f, 0.0f, 0.12f, 5, false);
    }
    b.SetColor(arrow);
    // Arrow builds around the origin, so the placement moves it. It is thicker than the panel,
    // 0.04 against 0.02, and so is not buried in it.
    b.SetPlacement({0, -0.02f, 0});
    Arrow(b, 0.5f, upgrade, 0.04f);
    b.ResetPlacement();
}

// The case numbers follow the order of the pick-up entries in MeshKind, from 0 for freeze. Any
// number outside 0 to 4 gets the mushroom.
void BuildPickup(MeshBuilder& b, int kind) {
    switch (kind) {
        case 0: {  // freeze: a six-armed snowflake around an ice core
            b.SetColor({0.7f, 0.95f, 1.0f});
            // Each bar passes through the centre and makes two arms, so three bars 60 degrees
            // apart make six.
            for (int i = 0; i < 3; ++i) {
                b.SetPlacement({}, Quat::Euler(0, 0, 60.0f * static_cast<float>(i)));
                b.Box({}, {0.9f, 0.1f, 0.08f});
                for (float x : {-0.3f, 0.3f}) {
                    b.SetPlacement({}, Quat::Euler(0, 0, 60.0f * static_cast<float>(i)));
                    // This box and the next overlap at the middle of the arm, forming one twig
                    // that reaches 0.15 to either side.
                    b.Box({x, 0.07f, 0}, {0.04f, 0.16f, 0.06f});
                    b.Box({x, -0.07f, 0}, {0.04f, 0.16f, 0.06f});
                }
            }
            b.ResetPlacement();
            b.SetColor({0.9f, 1.0f, 1.0f});
            b.Ellipsoid({}, {0.13f, 0.13f, 0.13f}, 6, 6);
            break;
        }
        case 1: {  // invert: two opposite arrows, left over right
            b.SetColor({0.7f, 0.3f, 0.95f});
            // A turn of 90 degrees about z takes up to left, and -90 takes it to right. Both
            // arrows are built pointing up, since turning, unlike mirroring, keeps the winding.
            b.SetPlacement({-0.05f, 0.2f, 0}, Quat::Euler(0, 0, 90));
            Arrow(b, 0.55f, true, 0.12f);
            b.SetColor({0.95f, 0.45f, 0.85f});
            b.SetPlacement({0.05f, -0.2f, 0}, Quat::Euler(0, 0, -90));
            Arrow(b, 0.55f, true, 0.12f);
            b.ResetPlacement();
            break;
        }
        case 2:  // deformer: a wobbling lumpy blob of green slime
            b.SetColor({0.35f, 0.85f, 0.3f});
            b.Lumpy({}, {0.38f, 0.38f, 0.38f}, 0.55f, 7, 10, 7u);
            break;
        case 3: {  // speed: a lightning bolt
            b.SetColor({1.0f, 0.9f, 0.1f});
            // The zigzag is not convex, so it is cut into three convex pieces. The second is the
            // first turned by half a circle, and the third is a sliver sharing an edge with each.
            Prism(b, {{-0.25f, -0.05f}, {0.05f, 0.5f}, {0.25f, 0.5f}, {0.05f, 0.05f}}, 0.12f);
            Prism(b, {{-0.05f, -0.05f}, {0.25f, 0.05f}, {-0.05f, -0.5f}, {-0.25f, -0.5f}}, 0.12f);
            Prism(b, {{-0.25f, -0.05f}, {0.05f, 0.05f}, {0.25f, 0.05f}, {-0.05f, -0.05f}}, 0.12f);
            break;
        }
        case 4: {  // shield: a crest with a light rim
            b.SetColor({0.9f, 0.95f, 1.0f});
            Prism(b, {{-0.42f, 0.45f}, {0.42f, 0.45f}, {0.42f, 0.0f}, {0.0f, -0.5f}, {-0.42f, 0.0f}}, 0.08f);
            b.SetColor({0.15f, 0.4f, 0.95f});
            // The blue face is thinner than the pale crest, so it is shifted towards -z; without
            // the shift the crest would hide it. Its outline is smaller, which leaves the rim
            // showing.
            b.SetPlacement({0, 0, -0.03f});
            Prism(b, {{-0.34f, 0.37f}, {0.34f, 0.37f}, {0.34f, 0.02f}, {0.0f, -0.39f}, {-0.34f, 0.02f}},
                  0.06f);
            b.ResetPlacement();
            break;
        }
        default: {  // size: a red spotted mushroom (grow)
            b.SetColor({0.95f, 0.9f, 0.8f});
            b.Cylinder({0, -0.25f, 0}, 0.14f, 0.11f, 0.5f, 10);
            b.Ellipsoid({0, 0.05f, 0}, {0.45f, 0.3f, 0.45f}, 8, 14, [](Vec3 d) {
                // Spots are slanting stripes cut by the curve of the cap, on its upper part only.
                // For d = (0.6, 0.8, 0) the sum is 3.22, its fraction 0.22 is below 0.25, and the
                // point is white; straight up gives 0.7, which is red.
                bool spot =
                    d.y > 0.1f && std::fmod(std::fabs(d.x * 3.1f + d.z * 2.3f + d.y * 1.7f), 1.0f) < 0.25f;
                if (d.y < 0.0f) return Rgba(0.95f, 0.9f, 0.8f);
                return spot ? Rgba(1, 1, 1) : Rgba(0.9f, 0.12f, 0.1f);
            });
            break;
        }
    }
}

// Handles the four kinds below; for other kinds it adds nothing to the builder.
void BuildScenery(MeshBuilder& b, MeshKind kind) {
    switch (kind) {
        case MeshKind::Rock:
            b.SetColor({0.42f, 0.42f, 0.45f});
            b.Lumpy({}, {0.42f, 0.38f, 0.42f}, 0.35f, 6, 9, 3u);
            break;
        case MeshKind::Seaweed:
            for (int blade = 0; blade < 3; ++blade) {
                float bx = -0.2f + 0.2f * static_cast<float>(blade);
                b.SetColor(Rgba(0.15f, 0.55f + 0.1f * static_cast<float>(blade), 0.2f));
                const int n = 8;
                for (int i = 0; i < n; ++i) {
                    float y0 = -0.5f + static_cast<float>(i) / n, y1 = y0 + 1.0f / n;
                    // The half-width shrinks evenly from 0.08 at the foot to 0 at the top of the
                    // last segment, so the blade ends in a point.
                    float w0 = 0.08f * (1.0f - static_cast<float>(i) / n),
                          w1 = 0.08f * (1.0f - static_cast<float>(i + 1) / n);
                    // s0 and s1 use the same formula at i and i + 1, so each segment starts
                    // exactly where the one below ended. Adding the blade's number shifts the
                    // wave, so the three blades bend differently.
                    float s0 =
                        bx + 0.08f * std::sin(static_cast<float>(i) * 1.3f + static_cast<float>(blade));
                    float s1 =
                        bx + 0.08f * std::sin(static_cast<float>(i + 1) * 1.3f + static_cast<float>(blade));
                    b.DoubleTriangle({s0 - w0, y0, 0}, {s1 - w1, y1, 0}, {s1 + w1, y1, 0});
                    b.DoubleTriangle({s0 - w0, y0, 0}, {s1 + w1, y1, 0}, {s0 + w0, y0, 0});
                }
            }
            break;
        case MeshKind::Coral: {
            b.SetColor({0.95f, 0.45f, 0.55f});
            b.Cylinder({0, -0.2f, 0}, 0.1f, 0.07f, 0.6f, 8);
            const float angles[] = {35, -30, 20, -45};
            for (int i = 0; i < 4; ++i) {
                // Each branch starts 0.12 higher than the one before and a quarter turn further
                // round the stem, with its own lean.
                b.SetPlacement({0, -0.25f + 0.12f * static_cast<float>(i), 0},
                               Quat::Euler(0, 90.0f * static_cast<float>(i), angles[i]));
                // The branch begins just below its own origin, at y = -0.025, so its foot is
                // hidden in the stem. The knob at 0.43 covers its upper end.
                b.Cylinder({0, 0.2f, 0}, 0.06f, 0.035f, 0.45f, 7);
                b.Ellipsoid({0, 0.43f, 0}, {0.05f, 0.05f, 0.05f}, 4, 6);
            }
            b.ResetPlacement();
            break;
        }
        case MeshKind::JetPack:
            for (float x : {-0.22f, 0.22f}) {
                b.SetColor({0.75f, 0.75f, 0.8f});
                // The tank spans y from -0.3 to 0.4. The dome is centred on its top edge, and the
                // nozzle carries on down to -0.5, wider at the bottom.
                b.Cylinder({x, 0.05f, 0}, 0.18f, 0.18f, 0.7f, 12);
                b.Ellipsoid({x, 0.4f, 0}, {0.18f, 0.1f, 0.18f}, 6, 12);
                b.SetColor({0.9f, 0.25f, 0.15f});
                b.Cylinder({x, -0.4f, 0}, 0.12f, 0.08f, 0.2f, 10);
            }
            b.SetColor({0.25f, 0.25f, 0.3f});
            b.Box({0, 0.1f, 0.05f}, {0.3f, 0.5f, 0.2f});
            break;
        default:
            break;
    }
}

}  // namespace content::meshes
