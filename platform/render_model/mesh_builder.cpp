/*
 * Turns simple parts into vertices and indices appended to one growing mesh. Corners pass through
 * Point for the current placement and then Add, which stores a vertex and returns its index. Box,
 * Lumpy and the cylinder caps go through Triangle and come out flat-shaded, while cylinder sides
 * and ellipsoids compute smooth normals themselves. Placement, colour and paint are read as a part
 * is added, so they must be set before it.
 */
#include "platform/render_model/mesh_builder.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace engine {

void MeshBuilder::SetPlacement(Vec3 offset, Quat rotation, Vec3 scale) {
    _offset = offset;
    _rotation = rotation;
    _scale = scale;
}

Vec3 MeshBuilder::Point(Vec3 local) const {
    return _offset + _rotation * Scale(local, _scale);
}

// Needs every scale component to be non-zero. With scale (2, 1, 1) the normal (1, 1, 0) becomes
// (0.5, 1, 0) before it is rotated and brought to unit length.
Vec3 MeshBuilder::Normal(Vec3 local) const {
    // Inverse-transpose of a scale is the reciprocal scale.
    Vec3 n{local.x / _scale.x, local.y / _scale.y, local.z / _scale.z};
    return (_rotation * n).Normalized();
}

uint32_t MeshBuilder::Add(Vec3 p, Vec3 n, Rgba c) {
    if (_paint) c = _paint(p);
    _mesh.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}});
    return static_cast<uint32_t>(_mesh.vertices.size() - 1);
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c) {
    Vec3 pa = Point(a), pb = Point(b), pc = Point(c);
    // Taken from the placed corners, so scale and rotation are already in it and Normal is not
    // needed.
    Vec3 n = Cross(pb - pa, pc - pa).Normalized();
    // Each triangle gets three vertices of its own; sharing them with a neighbour would leave only
    // one normal for both faces.
    uint32_t i = Add(pa, n, _color);
    Add(pb, n, _color);
    Add(pc, n, _color);
    _mesh.indices.insert(_mesh.indices.end(), {i, i + 1, i + 2});
}

void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void MeshBuilder::DoubleTriangle(Vec3 a, Vec3 b, Vec3 c) {
    Triangle(a, b, c);
    // Swapping b and c reverses the winding and, through the cross product, the normal, so each
    // side is lit by its own.
    Triangle(a, c, b);
}

void MeshBuilder::Box(Vec3 c, Vec3 s) {
    const Vec3 h = s * 0.5f;
    // Takes the signs of a corner: for a unit box at the origin, P(-1, 1, -1) is (-0.5, 0.5,
    // -0.5).
    auto P = [&](float x, float y, float z) { return c + Vec3{x * h.x, y * h.y, z * h.z}; };
    Quad(P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1));      // top
    Quad(P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1));  // bottom
    Quad(P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1));  // front (-z)
    Quad(P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), P(-1, -1, 1));      // back (+z)
    Quad(P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), P(-1, -1, -1));  // left
    Quad(P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1));      // right
}

void MeshBuilder::Cylinder(Vec3 c, float r0, float r1, float height, int segments, bool caps) {
    const float y0 = c.y - height * 0.5f, y1 = c.y + height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2.0f * mathf::kPi * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2.0f * mathf::kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        Vec3 b0 = c + d0 * r0, b1 = c + d1 * r0, t0 = c + d0 * r1, t1 = c + d1 * r1;
        b0.y = b1.y = y0;
        t0.y = t1.y = y1;
        // Side: smooth normals, tilted for a cone.
        float slope = (r0 - r1) / height;
        // The height must not be zero. With radii 1 at the bottom and 0 at the top over height 2,
        // the slope is 0.5, so the normals lean upward.
        Vec3 n0 = Normal(Vec3{d0.x, slope, d0.z}), n1 = Normal(Vec3{d1.x, slope, d1.z});
        uint32_t i0 = Add(Point(b0), n0, _color), i1 = Add(Point(t0), n0, _color);
        uint32_t i2 = Add(Point(t1), n1, _color), i3 = Add(Point(b1), n1, _color);
        // b0, t0, t1 runs clockwise seen from outside.
        _mesh.indices.insert(_mesh.indices.end(), {i0, i1, i2, i0, i2, i3});
        if (caps) {
            // Each segment adds one slice of the cap's fan. The rim corners run in opposite orders
            // at top and bottom so both caps face outward, and a radius of 0 is a tip with nothing
            // to cover.
            if (r1 > 0) Triangle(Vec3{c.x, y1, c.z}, t1, t0);
            if (r0 > 0) Triangle(Vec3{c.x, y0, c.z}, b0, b1);
        }
    }
}

void MeshBuilder::Ellipsoid(Vec3 c, Vec3 r, int rings, int segments, const std::function<Rgba(Vec3)>& paint) {
    // Earlier parts may already be in the mesh, so this part's indices start from here.
    const auto base = static_cast<uint32_t>(_mesh.vertices.size());
    for (int i = 0; i <= rings; ++i) {
        float v = mathf::kPi * static_cast<float>(i) / static_cast<float>(rings);  // 0 at +y
        // The last column repeats the first one's positions, so the index loop needs no
        // wrap-around: 12 rings and 18 segments give 13 * 19 = 247 vertices.
        for (int j = 0; j <= segments; ++j) {
            float u = 2.0f * mathf::kPi * static_cast<float>(j) / static_cast<float>(segments);
            Vec3 d{std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u)};
            Vec3 p = c + Scale(d, r);
            Vec3 n{d.x / r.x, d.y / r.y, d.z / r.z};
            Add(Point(p), Normal(n), paint ? paint(d) : _color);
        }
    }
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(rings); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            // a and b are neighbours on one ring, d and e lie below them on the next. With 18
            // segments the stride is 19, so i = 1, j = 2 gives a = base + 21 and d = base + 40.
            uint32_t a = base + i * stride + j, b = a + 1, d = a + stride, e = d + 1;
            _mesh.indices.insert(_mesh.indices.end(), {a, b, e, a, e, d});
        }
}

void MeshBuilder::Lumpy(Vec3 c, Vec3 r, float noise, int rings, int segments, uint32_t seed) {
    // Hashes the grid position, so triangles that meet at a corner compute the same bump and leave
    // no crack. The factor stays within noise / 2 of 1: a noise of 0.2 gives 0.9 to 1.1.
    auto bump = [&](int i, int j) {
        if (i == 0 || i == rings) j = 0;  // poles are one point
        if (j == segments) j = 0;         // the seam closes
        uint32_t h = seed ^ (static_cast<uint32_t>(i) * 73856093u) ^ (static_cast<uint32_t>(j) * 19349663u);
        h = (h ^ (h >> 13)) * 0x5bd1e995u;
        return 1.0f + noise * (static_cast<float>(h & 0xffff) / 65535.0f - 0.5f);
    };
    auto P = [&](int i, int j) {
        float v = mathf::kPi * static_cast<float>(i) / static_cast<float>(rings);
        float u = 2.0f * mathf::kPi * static_cast<float>(j) / static_cast<float>(segments);
        Vec3 d{std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u)};
        return c + Scale(d, r) * bump(i, j);
    };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            // The pole rows have one triangle per segment.
            if (i > 0) Triangle(P(i, j), P(i, j + 1), P(i + 1, j + 1));
            // In the last row both lower corners are the pole, so this triangle would have no
            // area.
            if (i < rings - 1) Triangle(P(i, j), P(i + 1, j + 1), P(i + 1, j));
        }
}

MeshData MeshBuilder::Build(bool translucent) {
    MeshData out = std::move(_mesh);
    out.translucent = translucent;
    // Gives the builder a fresh mesh for the next parts; colour, paint and placement carry over.
    _mesh = {};
    return out;
}

}  // namespace engine
