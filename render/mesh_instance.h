// What differs between copies of one mesh drawn together: the per-instance vertex attributes of the
// lit shader, in the order of its locations 3 to 13.
#pragma once

#include <cstddef>

namespace engine {

struct MeshInstance {
    float model[16];   // object to world, column-major
    float normal[9];   // normal matrix, column-major
    float tint[4];     // material colour or its override
    float swim[4];     // body wave: amplitude, speed, time, length (amplitude 0: rigid)
    float shading[4];  // glow, emission, smoothness, dissolve
    float noiseScale;  // of the dissolve
};

// Where each per-instance attribute lies in a record: location, float count, byte offset. Matrices
// go one column per location.
struct MeshInstanceAttribute {
    unsigned location;
    int size;
    size_t offset;
};
inline constexpr MeshInstanceAttribute kMeshInstanceAttributes[] = {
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

}  // namespace engine
