/*
 * Scans all vertex positions on each call for the corners of their axis-aligned box; a mesh
 * without vertices yields a default Vec3.
 */
#include "platform/render_model/mesh_data.h"

#include <algorithm>

namespace engine {

Vec3 MeshData::boundsMin() const {
    if (vertices.empty()) return {};
    // Starts beyond the expected coordinates so that the first vertex replaces it.
    Vec3 m{1e30f, 1e30f, 1e30f};
    for (const auto& v : vertices)
        m = {std::min(m.x, v.position[0]), std::min(m.y, v.position[1]), std::min(m.z, v.position[2])};
    return m;
}

Vec3 MeshData::boundsMax() const {
    if (vertices.empty()) return {};
    Vec3 m{-1e30f, -1e30f, -1e30f};
    for (const auto& v : vertices)
        m = {std::max(m.x, v.position[0]), std::max(m.y, v.position[1]), std::max(m.z, v.position[2])};
    return m;
}

}  // namespace engine
