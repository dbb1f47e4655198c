/*
 * Builds catalogue meshes on demand. Get and Data both go through Slot, so whichever is called
 * first makes the CPU and the GPU copy together.
 */
#include "render/mesh_library.h"

#include "platform/render_model/mesh_catalog.h"

namespace engine {

size_t MeshLibrary::Slot(MeshId id) {
    auto i = static_cast<size_t>(id.value);
    // Ids out of range share slot 0.
    if (id.value < 0 || id.value >= MeshCatalog::End()) i = 0;
    // Growing moves the MeshData elements, while each GpuMesh stays put behind its pointer.
    if (i >= _meshes.size()) {
        _meshes.resize(static_cast<size_t>(MeshCatalog::End()));
        _data.resize(_meshes.size());
    }
    auto& slot = _meshes[i];
    if (!slot) {
        _data[i] = MeshCatalog::Build(MeshId(static_cast<int32_t>(i)));
        slot = std::make_unique<GpuMesh>();
        slot->Upload(_data[i]);
    }
    return i;
}

const GpuMesh& MeshLibrary::Get(MeshId id) {
    return *_meshes[Slot(id)];
}

const MeshData& MeshLibrary::Data(MeshId id) {
    return _data[Slot(id)];
}

}  // namespace engine
