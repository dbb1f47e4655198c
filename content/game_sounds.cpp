/*
 * Renders each of the game's sounds from a short list of notes and keeps the clip in a static
 * inside its function. The first call does the rendering and later calls return the same clip.
 * Notes carry their own start times, so they may overlap, and a note whose start and end
 * frequencies differ is a sweep.
 */
#include "content/game_sounds.h"

#include <vector>

#include "platform/audio/audio_synth.h"

namespace content::GameSounds {

using namespace engine;

namespace {
using AudioSynth::Note;
using AudioSynth::Pitch;
using AudioSynth::Wave;

// Taking a vector lets the one-off sounds write their notes as a braced list in the call.
AudioClipRef Make(const char* name, const std::vector<Note>& notes) {
    return AudioSynth::Render(name, notes);
}
}  // namespace

AudioClipRef BackgroundMusic() {
    static const AudioClipRef clip = [] {
        // Four bars at 100 beats a minute: a soft bass and a triangle melody over A minor, F, C, G.
        const float beat = 0.6f;
        const float roots[4] = {-24, -28, -21, -26};  // A2 F2 C3 G2, semitones from A4
        // Four notes to a bar, read as tune[bar * 4 + i]: the third bar starts at index 8.
        const float tune[16] = {0, 3, 7, 3, -4, 0, 5, 0, 3, 7, 10, 7, 2, 5, 10, 5};
        std::vector<Note> notes;
        for (int bar = 0; bar < 4; ++bar) {
            // A bar lasts 2.4 seconds, so the bars start at 0, 2.4, 4.8 and 7.2.
            const float t0 = static_cast<float>(bar) * 4.0f * beat;
            notes.push_back({.start = t0,
                             .seconds = 4.0f * beat,
                             .startHz = Pitch(roots[bar]),
                             .endHz = Pitch(roots[bar]),
                             .volume = 0.22f,
                             .wave = Wave::Sine,
                             .attack = 0.05f,
                             .release = 0.3f});
            for (int i = 0; i < 4; ++i) {
                float hz = Pitch(tune[bar * 4 + i] - 9.0f);
                // At 0.54 seconds in a beat of 0.6, the last melody note ends at 9.54, before the
                // last bass note at 9.6; the bass thus sets the length of the tune.
                notes.push_back({.start = t0 + static_cast<float>(i) * beat,
                                 .seconds = beat * 0.9f,
                                 .startHz = hz,
                                 .endHz = hz,
                                 .volume = 0.12f,
                                 .wave = Wave::Triangle,
                                 .attack = 0.02f,
                                 .release = 0.25f});
            }
        }
        return AudioSynth::Render("backgroundMusic", notes);
    }();
    return clip;
}

AudioClipRef PopUp() {
    static const AudioClipRef clip =
        Make("popUp", {{.seconds = 0.12f, .startHz = 500, .endHz = 1100, .volume = 0.4f, .release = 0.06f}});
    return clip;
}

AudioClipRef Click() {
    static const AudioClipRef clip = Make("click", {{.seconds = 0.04f,
                                                     .startHz = 1800,
                                                     .endHz = 1200,
                                                     .volume = 0.35f,
                                                     .wave = Wave::Square,
                                                     .release = 0.03f}});
    return clip;
}

AudioClipRef Eat() {
    // The falling note ends at 0.09 and the rising one starts at 0.07, so the two run into each
    // other without a gap. The quiet noise covers only the first 0.05 seconds and needs no
    // frequency.
    static const AudioClipRef clip =
        Make("eat", {{.seconds = 0.09f, .startHz = 300, .endHz = 140, .volume = 0.5f},
                     {.start = 0.07f, .seconds = 0.1f, .startHz = 520, .endHz = 900, .volume = 0.35f},
                     {.start = 0.0f, .seconds = 0.05f, .volume = 0.08f, .wave = Wave::Noise}});
    return clip;
}

AudioClipRef PowerUp() {
    static const AudioClipRef clip = [] {
        std::vector<Note> notes;
        // A major chord climbing to the octave. With the 3 added below it starts at C5 and ends at
        // C6. Notes start 0.06 seconds apart but last 0.1, so neighbours overlap.
        const float steps[4] = {0, 4, 7, 12};
        for (int i = 0; i < 4; ++i)
            notes.push_back({.start = 0.06f * static_cast<float>(i),
                             .seconds = 0.1f,
                             .startHz = Pitch(steps[i] + 3),
                             .endHz = Pitch(steps[i] + 3),
                             .volume = 0.3f,
                             .wave = Wave::Square,
                             .release = 0.05f});
        return AudioSynth::Render("powerup", notes);
    }();
    return clip;
}

AudioClipRef Transform() {
    // Both sweeps climb two octaves in the same time, with the quieter at 1.5 times the louder's
    // frequency, so they stay a fifth apart all the way.
    static const AudioClipRef clip = Make(
        "transform", {{.seconds = 0.45f,
                       .startHz = 220,
                       .endHz = 880,
                       .volume = 0.35f,
                       .wave = Wave::Triangle,
                       .release = 0.15f},
                      {.seconds = 0.45f, .startHz = 330, .endHz = 1320, .volume = 0.15f, .release = 0.15f}});
    return clip;
}

AudioClipRef Deform() {
    // As long as the sweep in Transform, but falling by a little over two octaves and with the
    // harsher saw wave.
    static const AudioClipRef clip = Make("deform", {{.seconds = 0.45f,
                                                      .startHz = 700,
                                                      .endHz = 160,
                                                      .volume = 0.35f,
                                                      .wave = Wave::Saw,
                                                      .release = 0.15f}});
    return clip;
}

}  // namespace content::GameSounds
