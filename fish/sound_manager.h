// Plays the eating sound whenever a fish is eaten (the fish hub's OnEatingFish), while enabled.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

class SoundManager : public engine::Component {
  public:
    // The source holding the eating sound; assigned by the scene.
    engine::Ref<engine::AudioSource> audio;

    void OnEnable() override;
    void OnDisable() override;

    // Plays the eating sound from the beginning.
    void EatSoundPlay();
};
