// Draws one mesh at its object's transform with a material and optional property overrides.
#pragma once

#include "platform/core/component.h"
#include "platform/render_model/active_list.h"
#include "platform/render_model/material.h"
#include "platform/render_model/material_property_block.h"
#include "platform/render_model/mesh_id.h"

namespace engine {

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshId id, MaterialRef shared = nullptr) : mesh(id), _material(std::move(shared)) {}

    MeshId mesh = PrimitiveMesh::Cube;

    // The material as assigned (or this renderer's own instance once one was made); no copy.
    const MaterialRef& sharedMaterial() const { return _material; }
    void SetSharedMaterial(MaterialRef material);
    // This renderer's own instance of its material: the first call copies the shared material, so
    // later changes reach no other renderer.
    Material& material();

    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
    // Replaces the content of `dest` with this renderer's overrides.
    void GetPropertyBlock(MaterialPropertyBlock& dest) const { dest = _block; }
    const MaterialPropertyBlock& propertyBlock() const { return _block; }

    // Every renderer that is enabled on an active object.
    static const std::vector<MeshRenderer*>& All() { return ActiveList<MeshRenderer>::All(); }

    void OnEnable() override { ActiveList<MeshRenderer>::Add(this, _activeSlot); }
    void OnDisable() override { ActiveList<MeshRenderer>::Remove(_activeSlot); }

    size_t _activeSlot = ActiveList<MeshRenderer>::kNone;  // engine use

  private:
    MaterialRef _material;
    MaterialPropertyBlock _block;
    bool _ownsInstance = false;
};

}  // namespace engine
