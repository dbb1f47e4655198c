#include "render/moving_batch.h"

#include <epoxy/gl.h>

namespace engine {

MovingBatch::MovingBatch() {
    _vertices.reserve(kMostVertices);
}

MovingBatch::~MovingBatch() {
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

void MovingBatch::Add(const MeshData& data, const MeshInstance& instance) {
    _digest.Add(&data);
    _digest.Add(instance);
    // Unindexed: the meshes share hardly any vertex between their faces.
    for (uint32_t i : data.indices) _vertices.push_back({data.vertices[i], instance});
}

int MovingBatch::Draw() {
    if (_vertices.empty()) return 0;
    if (!_vao) {
        glGenVertexArrays(1, &_vao);
        glGenBuffers(1, &_vbo);
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        MergedVertex::SetAttributes();
    }
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Fresh storage each frame: the frames still being drawn keep reading theirs.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(MergedVertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    return 1;
}

}  // namespace engine
