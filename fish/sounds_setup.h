// Data asset with the game's sound clips, for the designers' reference.
#pragma once

#include "platform/audio/audio_clip.h"

class SoundsSetup {
  public:
    engine::AudioClipRef backgroundMusic;
    engine::AudioClipRef popUp;
    engine::AudioClipRef click;
    engine::AudioClipRef eat;
    engine::AudioClipRef powerup;
    engine::AudioClipRef transform;
    engine::AudioClipRef deform;
};
