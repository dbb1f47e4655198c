// The game's sounds, made in code with the synthesiser: one clip per entry of the sound setup
// (background music, pop-up, click, eat, power-up, transform, deform). Each is made once and shared.
#pragma once

#include "platform/audio/audio_clip.h"

namespace content::GameSounds {

// A calm looping tune of a few bars (loops seamlessly).
engine::AudioClipRef BackgroundMusic();
engine::AudioClipRef PopUp();
engine::AudioClipRef Click();
// A short bubbly gulp.
engine::AudioClipRef Eat();
engine::AudioClipRef PowerUp();
// Rising sweep: the fish grows into its next form.
engine::AudioClipRef Transform();
// Falling sweep: the fish shrinks back.
engine::AudioClipRef Deform();

}  // namespace content::GameSounds
