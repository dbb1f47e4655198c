#include "render/merged_vertex.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace engine {

namespace {
struct Attribute {
    GLuint location;
    GLint size;
    size_t offset;
};
constexpr size_t kRecord = offsetof(MergedVertex, instance);
constexpr Attribute kAttributes[] = {
    {0, 3, offsetof(MeshVertex, position)},
    {1, 3, offsetof(MeshVertex, normal)},
    {2, 4, offsetof(MeshVertex, color)},
    {3, 4, kRecord + offsetof(MeshInstance, model) + 0 * sizeof(float)},
    {4, 4, kRecord + offsetof(MeshInstance, model) + 4 * sizeof(float)},
    {5, 4, kRecord + offsetof(MeshInstance, model) + 8 * sizeof(float)},
    {6, 4, kRecord + offsetof(MeshInstance, model) + 12 * sizeof(float)},
    {7, 3, kRecord + offsetof(MeshInstance, normal) + 0 * sizeof(float)},
    {8, 3, kRecord + offsetof(MeshInstance, normal) + 3 * sizeof(float)},
    {9, 3, kRecord + offsetof(MeshInstance, normal) + 6 * sizeof(float)},
    {10, 4, kRecord + offsetof(MeshInstance, tint)},
    {11, 4, kRecord + offsetof(MeshInstance, swim)},
    {12, 4, kRecord + offsetof(MeshInstance, shading)},
    {13, 1, kRecord + offsetof(MeshInstance, noiseScale)},
};
}  // namespace

void MergedVertex::SetAttributes() {
    for (const Attribute& a : kAttributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, sizeof(MergedVertex),
                              reinterpret_cast<void*>(a.offset));
    }
}

}  // namespace engine
