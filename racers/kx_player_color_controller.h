// Tints a racer's head and body and switches its glow. The colour travels through one property
// block shared by both renderers; the glow through each renderer's own material instance, so it
// never reaches the shared material or other racers.
#pragma once

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/render_model/material_property_block.h"
#include "platform/render_model/mesh_renderer.h"

class KxPlayerColorController : public engine::Component {
  public:
    engine::Ref<engine::MeshRenderer> _PlayerHead;
    engine::Ref<engine::MeshRenderer> _PlayerBodyRenderer;

    // Looks up the colour property and starts the block from the body renderer's overrides.
    // Must run before the first SetColor.
    void Initialize();
    void SetColor(engine::Rgba color);
    void ShowGlow();
    void HideGlow();
    engine::Rgba Color() const { return _color; }

    static constexpr const char* kGlowKeyword = "BOOLEAN_A21E3204_ON";

  private:
    engine::MaterialPropertyBlock _materialPropertyBlock;
    int _colorId = 0;
    engine::Rgba _color;
};
