// The player's fish in the look of the character worn (CharacterWardrobe): every form's body takes
// the character's colours. With none worn it keeps its own. Only drawn: no game rule reads it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/render_model/mesh_renderer.h"

class CharacterSkin : public engine::Component {
  public:
    // Scene wiring: the renderers of the fish's bodies (all forms), and each character's colour, by
    // its number.
    std::vector<engine::Ref<engine::MeshRenderer>> bodies;
    std::vector<engine::Rgba> looks;

    // The colour the bodies wear for the character `worn` (-1: none).
    bool LookOf(int32_t worn, engine::Rgba& colour) const;

    void Start() override;
    void LateUpdate() override;

  private:
    void Apply(int32_t worn);

    int _colorId = 0;
    int32_t _applied = -1;
    // Each body's own colour override before the first look, to go back to.
    std::vector<bool> _ownHasColour;
    std::vector<engine::Rgba> _ownColour;
};
