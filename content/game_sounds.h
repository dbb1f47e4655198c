// The game's sounds, made in code with the synthesiser: one clip per entry of the sound setup
// (background music, pop-up, click, eat, power-up, transform, deform), the music of the menus and of
// the runs, a sound for each kind of pick-up, and the moments of a run (win, loss, fall, loader).
// Each is made once and shared.
#pragma once

#include "platform/audio/audio_clip.h"

namespace content::GameSounds {

// How a level's music varies its loops: a theme picks one, the default is the reef's own. Menus and
// runs keep their own tunes whatever the style; the style moves their key, speed and arrangement.
struct MusicStyle {
    int transpose = 0;   // semitones up (or down), -12..12
    float tempo = 1.0f;  // share of the usual speed, 0.5..2
    int variation = 0;   // chord progression and groove: 0, 1 or 2 (others wrap)
    bool operator==(const MusicStyle&) const = default;
};

// Stereo loops with a melody, a bass line and percussion; each ends on its bar, so it loops without
// a seam. The menus' loop is calm, the run's lively.
engine::AudioClipRef MenuMusic(const MusicStyle& style = {});
engine::AudioClipRef RunMusic(const MusicStyle& style = {});

engine::AudioClipRef PopUp();
engine::AudioClipRef Click();
// A short bubbly gulp.
engine::AudioClipRef Eat();
engine::AudioClipRef PowerUp();
// Rising sweep: the fish grows into its next form.
engine::AudioClipRef Transform();
// Falling sweep: the fish shrinks back.
engine::AudioClipRef Deform();

// The sound of taking a pick-up, one per kind (the index of the pick-up kind, 0..5): an icy
// shimmer, a wobble left and right, a squelch, a whoosh, a bright chord and the growing arpeggio.
engine::AudioClipRef Pickup(int kind);
// A fanfare when the fish reaches the finish.
engine::AudioClipRef WinFanfare();
// Three falling notes when a run is lost.
engine::AudioClipRef Loss();
// A whistle that drops as the fish falls off the track.
engine::AudioClipRef Fall();
// Bubbles rising to a chime while the loader opens the level.
engine::AudioClipRef Loader();

}  // namespace content::GameSounds
