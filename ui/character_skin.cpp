/*
 * Saves each body's own colour once in Start, then keeps the bodies painted to match the stored
 * choice. LateUpdate repaints on a new choice or when a body's colour no longer equals the look.
 * Apply relies on the arrays Start fills, one entry per body.
 */
#include "ui/character_skin.h"

#include "platform/render_model/shader.h"
#include "ui/character_wardrobe.h"

bool CharacterSkin::LookOf(int32_t worn, engine::Rgba& colour) const {
    // A number with no look, negative or past the end, leaves colour untouched.
    if (worn < 0 || static_cast<size_t>(worn) >= looks.size()) return false;
    colour = looks[static_cast<size_t>(worn)];
    return true;
}

void CharacterSkin::Start() {
    _colorId = engine::Shader::PropertyToID("_Color");
    _ownHasColour.resize(bodies.size());
    _ownColour.resize(bodies.size());
    for (size_t i = 0; i < bodies.size(); ++i) {
        const engine::MaterialPropertyBlock& block = bodies[i]->propertyBlock();
        // Kept apart from the colour so that Apply can give white to a body that had no override.
        _ownHasColour[i] = block.HasColor(_colorId);
        _ownColour[i] = block.GetColor(_colorId);
    }
    Apply(CharacterWardrobe::Worn());
}

void CharacterSkin::LateUpdate() {
    const int32_t worn = CharacterWardrobe::Worn();
    engine::Rgba look;
    if (worn != _applied) {
        Apply(worn);
        return;
    }
    // The player's colour is set on the first body when the level loads, maybe after Start: the look
    // goes back on, once, whenever something else has coloured a body.
    if (!LookOf(worn, look)) return;
    for (const auto& body : bodies)
        if (body->propertyBlock().GetColor(_colorId) != look) {
            Apply(worn);
            return;
        }
}

void CharacterSkin::Apply(int32_t worn) {
    _applied = worn;
    engine::Rgba look;
    const bool wearing = LookOf(worn, look);
    for (size_t i = 0; i < bodies.size(); ++i) {
        engine::MaterialPropertyBlock block;
        // Starts from the body's current block so that its other overrides survive the write.
        bodies[i]->GetPropertyBlock(block);
        if (wearing)
            block.SetColor(_colorId, look);
        else
            block.SetColor(_colorId, _ownHasColour[i] ? _ownColour[i] : engine::Rgba::White());
        bodies[i]->SetPropertyBlock(block);
    }
}
