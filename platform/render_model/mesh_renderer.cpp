/*
 * Gives a renderer its own copy of its material on first request; assigning a shared material ends
 * that ownership, so the next request copies again.
 */
#include "platform/render_model/mesh_renderer.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(MaterialRef material) {
    _material = std::move(material);
    _ownsInstance = false;
}

Material& MeshRenderer::material() {
    if (!_ownsInstance) {
        _material = _material ? std::make_shared<Material>(*_material) : std::make_shared<Material>();
        _material->name += " (Instance)";
        _ownsInstance = true;
    }
    return *_material;
}

}  // namespace engine
