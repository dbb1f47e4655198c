/*
 * Describes the interleaved layout of merged vertices to GL. The mesh part feeds locations 0 to 2
 * and the instance record the rest, through the same table that instanced draws use.
 */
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
// Offsets in the instance table count from the start of a record, so this is added to each.
constexpr size_t kRecord = offsetof(MergedVertex, instance);
constexpr Attribute kAttributes[] = {
    {0, 3, offsetof(MeshVertex, position)},
    {1, 3, offsetof(MeshVertex, normal)},
    {2, 4, offsetof(MeshVertex, color)},
};
}  // namespace

// No divisor is set: in a fresh vertex array it is 0, and the instance attributes advance per
// vertex.
void MergedVertex::SetAttributes() {
    for (const Attribute& a : kAttributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, sizeof(MergedVertex),
                              reinterpret_cast<void*>(a.offset));
    }
    // Every vertex carries its object's instance record.
    for (const MeshInstanceAttribute& a : kMeshInstanceAttributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, sizeof(MergedVertex),
                              reinterpret_cast<void*>(kRecord + a.offset));
    }
}

}  // namespace engine
