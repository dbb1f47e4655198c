// The game's sounds, made in code with the synthesiser: one clip per entry of the sound setup
// (background music, pop-up, click, eat, power-up, transform, deform). Each is made once and shared.
#pragma once

#include "platform/audio/audio_clip.h"

namespace engine::GameSounds {

// A calm looping tune of a few bars (loops seamlessly).
AudioClipRef BackgroundMusic();
AudioClipRef PopUp();
AudioClipRef Click();
// A short bubbly gulp.
AudioClipRef Eat();
AudioClipRef PowerUp();
// Rising sweep: the fish grows into its next form.
AudioClipRef Transform();
// Falling sweep: the fish shrinks back.
AudioClipRef Deform();

}  // namespace engine::GameSounds
