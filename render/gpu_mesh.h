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
    void Draw() const;
    bool translucent() const { return _translucent; }
    // Radius of a sphere around the mesh origin holding every vertex (for culling).
    float radius() const { return _radius; }

  private:
    unsigned _vao = 0, _vbo = 0, _ibo = 0;
    int _count = 0;
    bool _translucent = false;
    float _radius = 0.0f;
};

}  // namespace engine
