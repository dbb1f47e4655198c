// The GPU copy of every mesh of the catalogue, built the first time each id is drawn.
#pragma once

#include <memory>
#include <vector>

#include "platform/render_model/mesh_id.h"
#include "render/gpu_mesh.h"

namespace engine {

class MeshLibrary {
  public:
    // An id the catalogue does not know draws as an empty mesh.
    const GpuMesh& Get(MeshId id);

  private:
    std::vector<std::unique_ptr<GpuMesh>> _meshes;
};

}  // namespace engine
