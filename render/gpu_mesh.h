// A mesh uploaded to GL: vertex array, vertex and index buffers.
#pragma once

#include "platform/render_model/mesh_data.h"

namespace engine {

class GpuMesh {
  public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Upload(const MeshData& data);
    // Draws `count` copies, their MeshInstance records read from `instanceBuffer` from byte
    // `firstByte` on. False (and nothing drawn) for an empty mesh.
    bool DrawInstanced(unsigned instanceBuffer, long firstByte, int count) const;
    bool translucent() const { return _translucent; }
    // Radius of a sphere around the mesh origin holding every vertex (for culling).
    float radius() const { return _radius; }
    // The box around every vertex, in the mesh's frame.
    Vec3 boundsMin() const { return _min; }
    Vec3 boundsMax() const { return _max; }

  private:
    unsigned _vao = 0, _vbo = 0, _ibo = 0;
    int _count = 0;
    bool _translucent = false;
    float _radius = 0.0f;
    Vec3 _min, _max;
    mutable bool _instanceAttributes = false;  // enabled and stepped per instance in the array
};

}  // namespace engine
