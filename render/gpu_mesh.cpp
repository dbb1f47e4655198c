/*
 * Copies a mesh's vertices and indices into GL buffers and draws many copies of it with one
 * command. Upload records the per-vertex layout in the vertex array; DrawInstanced adds the
 * per-instance attributes, which come from a buffer the caller owns. Upload comes first, and both
 * need a current GL context.
 */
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
    // An empty mesh gets no GL objects; its zero count makes DrawInstanced return before it binds
    // anything.
    if (_count == 0) return;
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &_ibo);
    // The vertex array remembers this binding, so it must be bound here; drawing then needs no
    // index buffer bind.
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

bool GpuMesh::DrawInstanced(unsigned instanceBuffer, long firstByte, int count) const {
    if (!_count || count <= 0) return false;
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    for (const MeshInstanceAttribute& a : kMeshInstanceAttributes) {
        // Enabling and the divisor stay with the vertex array, so the first draw sets them once.
        // The pointers change with the buffer and the starting byte and are set on each draw.
        if (!_instanceAttributes) {
            glEnableVertexAttribArray(a.location);
            glVertexAttribDivisor(a.location, 1);
        }
        // The start is folded into the pointer, as core GL 3.3 and ES 3.0 have no base instance.
        // Records are 38 floats, 152 bytes: for a batch starting at record 2, firstByte is 304 and
        // the tint, 100 bytes in, is read from 404.
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(static_cast<size_t>(firstByte) + a.offset));
    }
    _instanceAttributes = true;
    glDrawElementsInstanced(GL_TRIANGLES, _count, GL_UNSIGNED_INT, nullptr, count);
    return true;
}

}  // namespace engine
