// Makes clips in code: notes of simple waveforms with a pitch glide and an attack/release envelope,
// mixed together. The game's sounds and music are made this way, so no sound files are shipped.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine {

namespace AudioSynth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Note {
    float start = 0.0f;    // seconds from the clip's start
    float seconds = 0.1f;  // length
    float startHz = 440.0f;
    float endHz = 440.0f;  // pitch glides linearly from startHz
    float volume = 0.5f;
    Wave wave = Wave::Sine;
    float attack = 0.005f;  // seconds of fade-in
    float release = 0.05f;  // seconds of fade-out at the end
    float pan = 0.0f;       // -1 left .. 0 centre .. 1 right; heard only in a stereo clip
    float vibrato = 0.0f;   // depth as a share of the pitch, at about 5.5 Hz
};

inline constexpr int kDefaultSampleRate = 22050;

// Mixes the notes into one clip as long as the last note's end; the sum is clipped to -1..1. The
// mixing is done when the clip's samples are first read.
AudioClipRef Render(std::string name, const std::vector<Note>& notes, int sampleRate = kDefaultSampleRate);
// The same as a stereo clip: each note is placed between the two sides by its pan (equal power).
AudioClipRef RenderStereo(std::string name, const std::vector<Note>& notes,
                          int sampleRate = kDefaultSampleRate);
// Frequency of a note `semitones` above (or below) A4 = 440 Hz.
float Pitch(float semitones);

}  // namespace AudioSynth

}  // namespace engine
