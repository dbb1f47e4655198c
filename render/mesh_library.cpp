#include "render/mesh_library.h"

#include "render/procedural_meshes.h"

namespace engine {

const GpuMesh& MeshLibrary::Get(MeshKind kind) {
    auto i = static_cast<size_t>(kind);
    if (i >= _meshes.size()) i = 0;
    auto& slot = _meshes[i];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        slot->Upload(BuildMesh(static_cast<MeshKind>(i)));
    }
    return *slot;
}

}  // namespace engine
