// Receives the footstep events of a character's animation; the dust effects are not wired up in
// this game, so both do nothing.
#pragma once

#include "platform/core/component.h"
#include "racers/character_refs.h"

class CharacterEventHandler : public engine::Component {
  public:
    engine::Ref<CharacterRefs> Refs;

    void PlayLeftFootDustParticles() {}
    void PlayRightFootDustParticle() {}
};
