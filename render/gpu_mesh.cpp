#include "render/gpu_mesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "render/mesh_instance.h"

namespace engine {

GpuMesh::~GpuMesh() {
    if (_ibo) glDeleteBuffers(1, &_ibo);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

void GpuMesh::Upload(const MeshData& data) {
    _translucent = data.translucent;
    _count = static_cast<int>(data.indices.size());
    _min = data.boundsMin();
    _max = data.boundsMax();
    _radius = std::max(_min.Magnitude(), _max.Magnitude());
    if (_count == 0) return;
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &_ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glBindVertexArray(0);
}

namespace {
// Locations, sizes (floats) and offsets of the instance attributes; a matrix takes one location per
// column.
struct InstanceAttribute {
    GLuint location;
    GLint size;
    size_t offset;
};
constexpr InstanceAttribute kInstanceAttributes[] = {
    {3, 4, offsetof(MeshInstance, model) + 0 * sizeof(float)},
    {4, 4, offsetof(MeshInstance, model) + 4 * sizeof(float)},
    {5, 4, offsetof(MeshInstance, model) + 8 * sizeof(float)},
    {6, 4, offsetof(MeshInstance, model) + 12 * sizeof(float)},
    {7, 3, offsetof(MeshInstance, normal) + 0 * sizeof(float)},
    {8, 3, offsetof(MeshInstance, normal) + 3 * sizeof(float)},
    {9, 3, offsetof(MeshInstance, normal) + 6 * sizeof(float)},
    {10, 4, offsetof(MeshInstance, tint)},
    {11, 4, offsetof(MeshInstance, swim)},
    {12, 4, offsetof(MeshInstance, shading)},
    {13, 1, offsetof(MeshInstance, noiseScale)},
};
}  // namespace

bool GpuMesh::DrawInstanced(unsigned instanceBuffer, long firstByte, int count) const {
    if (!_count || count <= 0) return false;
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    for (const InstanceAttribute& a : kInstanceAttributes) {
        if (!_instanceAttributes) {
            glEnableVertexAttribArray(a.location);
            glVertexAttribDivisor(a.location, 1);
        }
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(static_cast<size_t>(firstByte) + a.offset));
    }
    _instanceAttributes = true;
    glDrawElementsInstanced(GL_TRIANGLES, _count, GL_UNSIGNED_INT, nullptr, count);
    return true;
}

}  // namespace engine
