// The GPU copy of every procedural mesh, built the first time each kind is drawn.
#pragma once

#include <array>
#include <memory>

#include "platform/render_model/mesh_kind.h"
#include "render/gpu_mesh.h"

namespace engine {

class MeshLibrary {
  public:
    const GpuMesh& Get(MeshKind kind);

  private:
    std::array<std::unique_ptr<GpuMesh>, static_cast<size_t>(MeshKind::Count)> _meshes;
};

}  // namespace engine
