// A mesh on the CPU side: vertices with position, normal and colour, and triangle indices. Triangles
// are clockwise seen from their front (the left-handed world's outward side).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/vec.h"

namespace engine {

struct MeshVertex {
    float position[3];
    float normal[3];
    float color[4];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // Some vertices are see-through: drawn after the opaque meshes, without depth writes.
    bool translucent = false;

    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
};

}  // namespace engine
