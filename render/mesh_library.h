// The GPU copy of every mesh of the catalogue, built the first time each id is drawn, and the CPU
// copy it was made from (merging meshes into one buffer needs their vertices).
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
    // The vertices and indices of `id` (built if they were not yet).
    const MeshData& Data(MeshId id);

  private:
    size_t Slot(MeshId id);

    std::vector<std::unique_ptr<GpuMesh>> _meshes;
    std::vector<MeshData> _data;
};

}  // namespace engine
