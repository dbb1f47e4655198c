/*
 * Colour goes through a property block kept between calls, so Initialize has to fill it and look
 * up the property id first; glow is a shader keyword toggled on both materials.
 */
#include "racers/kx_player_color_controller.h"

#include "platform/render_model/shader.h"

void KxPlayerColorController::Initialize() {
    _colorId = engine::Shader::PropertyToID("_Color");
    _materialPropertyBlock = engine::MaterialPropertyBlock();
    // SetColor hands this same block to the head, so the head also receives whatever overrides the
    // body had.
    _PlayerBodyRenderer->GetPropertyBlock(_materialPropertyBlock);
}

void KxPlayerColorController::SetColor(engine::Rgba color) {
    _color = color;
    _materialPropertyBlock.SetColor(_colorId, color);
    _PlayerHead->SetPropertyBlock(_materialPropertyBlock);
    _PlayerBodyRenderer->SetPropertyBlock(_materialPropertyBlock);
}

void KxPlayerColorController::ShowGlow() {
    _PlayerHead->material().EnableKeyword(kGlowKeyword);
    _PlayerBodyRenderer->material().EnableKeyword(kGlowKeyword);
}

void KxPlayerColorController::HideGlow() {
    _PlayerHead->material().DisableKeyword(kGlowKeyword);
    _PlayerBodyRenderer->material().DisableKeyword(kGlowKeyword);
}
