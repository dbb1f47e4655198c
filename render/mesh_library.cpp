#include "render/mesh_library.h"

#include "platform/render_model/mesh_catalog.h"

namespace engine {

const GpuMesh& MeshLibrary::Get(MeshId id) {
    auto i = static_cast<size_t>(id.value);
    if (id.value < 0 || id.value >= MeshCatalog::End()) i = 0;
    if (i >= _meshes.size()) _meshes.resize(static_cast<size_t>(MeshCatalog::End()));
    auto& slot = _meshes[i];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        slot->Upload(MeshCatalog::Build(MeshId(static_cast<int32_t>(i))));
    }
    return *slot;
}

}  // namespace engine
