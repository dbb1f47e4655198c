// What differs between copies of one mesh drawn together: the per-instance vertex attributes of the
// lit shader, in the order of its locations 3 to 13.
#pragma once

namespace engine {

struct MeshInstance {
    float model[16];   // object to world, column-major
    float normal[9];   // normal matrix, column-major
    float tint[4];     // material colour or its override
    float swim[4];     // body wave: amplitude, speed, time, length (amplitude 0: rigid)
    float shading[4];  // glow, emission, smoothness, dissolve
    float noiseScale;  // of the dissolve
};

}  // namespace engine
