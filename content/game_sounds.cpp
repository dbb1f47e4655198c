/*
 * Builds the game's music and sound effects in code, as lists of timed notes that AudioSynth turns
 * into clips. Music goes through Styled, which clamps the requested style, looks for a clip
 * already made for it and otherwise has RunSong or MenuSong write the notes with an Arranger and
 * renders them in stereo. Effects are short lists of fixed pitches, rendered on the first call and
 * held in function-local statics, so later calls hand back the same clip. Styled guards its cache
 * with a mutex; the statics rely on C++'s thread-safe initialisation.
 */
#include "content/game_sounds.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_synth.h"

namespace content::GameSounds {

using namespace engine;

namespace {
using AudioSynth::Note;
using AudioSynth::Pitch;
using AudioSynth::Wave;

AudioClipRef Make(const char* name, const std::vector<Note>& notes) {
    return AudioSynth::Render(name, notes);
}

// ---- Music ------------------------------------------------------------------------------------

constexpr int kRest = -99;
// The music's share of full scale: room left for the effects heard over it.
constexpr float kMusicLevel = 0.6f;
constexpr int kBars = 8;

// One chord a bar: its root (semitones from A4) and its tones above the root.
struct Chord {
    int root;
    std::array<int, 4> tones;
};
// Offsets from the root, in rising order. RunSong's stabs take the first three and MenuSong's
// arpeggio takes all four, so the last entry matters just to the menu chords, where it is the
// seventh.
constexpr std::array<int, 4> kMinor{0, 3, 7, 12}, kMajor{0, 4, 7, 12}, kMinor7{0, 3, 7, 10},
    kMajor7{0, 4, 7, 11}, kDominant7{0, 4, 7, 10};

// Progressions a style picks from (A minor and its neighbours), four bars played twice.
constexpr std::array<std::array<Chord, 4>, 3> kRunChords{{
    {{{-24, kMinor}, {-28, kMajor}, {-21, kMajor}, {-26, kMajor}}},  // Am F C G
    {{{-24, kMinor}, {-26, kMajor}, {-28, kMajor}, {-29, kMajor}}},  // Am G F E
    {{{-19, kMinor}, {-24, kMinor}, {-28, kMajor}, {-21, kMajor}}},  // Dm Am F C
}};
// Picked by the same clamped variation as kRunChords: the two tables must stay the same size, and
// a progression added to them needs the modulus in Clamped changed too.
constexpr std::array<std::array<Chord, 4>, 3> kMenuChords{{
    {{{-21, kMajor7}, {-24, kMinor7}, {-28, kMajor7}, {-26, kDominant7}}},  // Cmaj7 Am7 Fmaj7 G7
    {{{-28, kMajor7}, {-26, kDominant7}, {-24, kMinor7}, {-24, kMinor7}}},  // Fmaj7 G7 Am7 Am7
    {{{-19, kMinor7}, {-26, kDominant7}, {-21, kMajor7}, {-24, kMinor7}}},  // Dm7 G7 Cmaj7 Am7
}};

// The run's tune in eighth notes, eight bars (semitones from A4; kRest holds nothing).
constexpr std::array<std::array<int, 8>, kBars> kRunTune{{
    {0, kRest, 3, 7, kRest, 5, 3, 0},
    {3, kRest, 0, -4, kRest, 0, 3, 5},
    {7, kRest, 5, 3, kRest, 3, 5, 7},
    {10, kRest, 7, 5, 2, kRest, kRest, kRest},
    {12, kRest, 10, 7, kRest, 7, 10, 12},
    {8, kRest, 7, 3, kRest, 0, 3, 8},
    {7, kRest, 3, 7, 10, kRest, 7, 3},
    {2, kRest, 5, 7, kRest, kRest, -2, kRest},
}};
// The menus' tune in quarter notes (kRest holds the note before it on).
constexpr std::array<std::array<int, 4>, kBars> kMenuTune{{
    {7, kRest, 4, 3},
    {0, kRest, kRest, 3},
    {5, kRest, 7, 8},
    {7, kRest, kRest, kRest},
    {12, kRest, 10, 7},
    {8, kRest, 7, 3},
    {5, 7, 8, 10},
    {7, kRest, kRest, kRest},
}};

// Collects a song's notes, which carry their own start times in seconds and so need not be added
// in time order. A song sets the style and the beat, adds its notes bar by bar, and calls Finish
// last, which hands the list over and leaves the Arranger spent.
struct Arranger {
    MusicStyle style;
    float beat;
    std::vector<Note> notes;

    // Shifts by the style's transpose, so a change of key moves bass, chords and tune together.
    // The drum methods below set their frequencies directly and stay put.
    float Hz(float semitones) const { return Pitch(semitones + static_cast<float>(style.transpose)); }
    void Tone(float start, float seconds, float semitones, float volume, Wave wave, float pan,
              float attack = 0.01f, float release = 0.08f, float vibrato = 0.0f) {
        const float hz = Hz(semitones);
        notes.push_back({.start = start,
                         .seconds = seconds,
                         .startHz = hz,
                         .endHz = hz,
                         .volume = volume,
                         .wave = wave,
                         .attack = attack,
                         .release = std::min(release, seconds * 0.9f),
                         .pan = pan,
                         .vibrato = vibrato});
    }
    void Kick(float start, float volume) {
        notes.push_back({.start = start,
                         .seconds = 0.2f,
                         .startHz = 150.0f,
                         .endHz = 42.0f,
                         .volume = volume,
                         .wave = Wave::Sine,
                         .attack = 0.002f,
                         .release = 0.16f});
    }
    void Snare(float start, float volume) {
        notes.push_back({.start = start,
                         .seconds = 0.13f,
                         .volume = volume,
                         .wave = Wave::Noise,
                         .attack = 0.002f,
                         .release = 0.11f,
                         .pan = 0.15f});
        notes.push_back({.start = start,
                         .seconds = 0.08f,
                         .startHz = 220.0f,
                         .endHz = 170.0f,
                         .volume = volume * 0.6f,
                         .wave = Wave::Triangle,
                         .attack = 0.002f,
                         .release = 0.06f,
                         .pan = 0.15f});
    }
    void Hat(float start, float volume, float pan) {
        notes.push_back({.start = start,
                         .seconds = 0.035f,
                         .volume = volume,
                         .wave = Wave::Noise,
                         .attack = 0.001f,
                         .release = 0.03f,
                         .pan = pan});
    }
    // Ends the loop after its last bar: what rings on past it is cut short (with its release), and
    // a silent note as long as the loop makes the clip end exactly there.
    std::vector<Note> Finish() {
        // Thirty-two beats: at 120 beats a minute, 0.5 s each, the loop is 16 s long.
        const float end = static_cast<float>(kBars) * 4.0f * beat;
        for (Note& n : notes) {
            // Needs notes that start before the end, as those of both songs do. In the run's last
            // bar the echo of the closing note starts one eighth before the end and would last 1.8
            // eighths, so it is cut to one.
            n.seconds = std::min(n.seconds, end - n.start);
            n.volume *= kMusicLevel;
        }
        notes.push_back({.seconds = end, .volume = 0.0f});
        return std::move(notes);
    }
};

// Must run before a song is written: the variation indexes tables of three, and the tempo divides
// the beat's length, so it has to stay above zero. Styled also keys its cache with the result, so
// a tempo of 3 and one of 2 share a clip.
MusicStyle Clamped(MusicStyle style) {
    style.transpose = std::clamp(style.transpose, -12, 12);
    style.tempo = std::clamp(style.tempo, 0.5f, 2.0f);
    // C++'s remainder keeps the sign, hence the added 3: -1 gives -1, then 2, then 2; 4 gives 1,
    // then 4, then 1.
    style.variation = ((style.variation % 3) + 3) % 3;
    return style;
}

// Writes the run's loop bar by bar at 118 beats a minute times the tempo, layering bass, off-beat
// chords, tune with echo, and drums. Expects a style that has been through Clamped.
std::vector<Note> RunSong(const MusicStyle& style) {
    // At tempo 1 a beat is 60 / 118, about 0.508 s, and the eight bars last about 16.3 s.
    Arranger a{style, 60.0f / (118.0f * style.tempo), {}};
    const float b = a.beat, e = b * 0.5f;
    const auto& chords = kRunChords[static_cast<size_t>(style.variation)];
    for (int bar = 0; bar < kBars; ++bar) {
        const float t0 = static_cast<float>(bar) * 4.0f * b;
        const Chord& chord = chords[static_cast<size_t>(bar % 4)];
        // Bass: driving eighths on the root, the fifth on the last two.
        for (int i = 0; i < 8; ++i) {
            // The eight steps come out as 0 0 0 12 0 0 7 7: an octave leap on the fourth eighth,
            // then the fifth leading into the next bar.
            const int step = i >= 6 ? 7 : (i == 3 ? 12 : 0);
            a.Tone(t0 + static_cast<float>(i) * e, e * 0.85f, static_cast<float>(chord.root + step), 0.16f,
                   Wave::Triangle, 0.0f, 0.005f, 0.05f);
            a.Tone(t0 + static_cast<float>(i) * e, e * 0.6f, static_cast<float>(chord.root + step), 0.035f,
                   Wave::Square, 0.0f, 0.005f, 0.04f);
        }
        // Chords: off-beat stabs, the tones spread across the two sides.
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 3; ++k)
                a.Tone(t0 + static_cast<float>(i) * b + e, e * 0.7f,
                       static_cast<float>(chord.root + 24 + chord.tones[static_cast<size_t>(k)]), 0.045f,
                       Wave::Triangle, k == 0 ? -0.6f : (k == 1 ? 0.6f : 0.0f), 0.005f, 0.08f);
        // Melody, a little left, with an echo on the right an eighth later.
        const auto& tune = kRunTune[static_cast<size_t>(bar)];
        for (int i = 0; i < 8; ++i) {
            if (tune[static_cast<size_t>(i)] == kRest) continue;
            // Rests are skipped as starts and counted here as length. In the first bar the 0 is
            // followed by one rest, so it holds two eighths and sounds for 1.8 of them. A hold
            // stops at the bar line, so a row that began with a rest would begin in silence.
            int hold = 1;
            while (i + hold < 8 && tune[static_cast<size_t>(i + hold)] == kRest) ++hold;
            const float start = t0 + static_cast<float>(i) * e;
            const float length = static_cast<float>(hold) * e * 0.9f;
            const auto pitch = static_cast<float>(tune[static_cast<size_t>(i)]);
            a.Tone(start, length, pitch, 0.075f, Wave::Square, -0.35f, 0.01f, 0.08f, 0.004f);
            a.Tone(start, length, pitch + 12.0f, 0.03f, Wave::Sine, -0.35f, 0.01f, 0.08f);
            a.Tone(start + e, length, pitch, 0.03f, Wave::Triangle, 0.55f, 0.01f, 0.08f);
        }
        // Drums: kick on one and three (and the and of four in the second half), snare on two and
        // four, hats on every eighth, swung between the sides.
        a.Kick(t0, 0.55f);
        a.Kick(t0 + 2.0f * b, 0.55f);
        // Bars 1, 3, 5 and 7, counted from 0, get this extra kick half a beat before the next bar,
        // pushing into it.
        if (bar % 2 == 1) a.Kick(t0 + 3.5f * b, 0.4f);
        a.Snare(t0 + b, 0.2f);
        a.Snare(t0 + 3.0f * b, 0.2f);
        // Variation 1 thins the hats to quarter notes. The steps it keeps are the even ones, which
        // are the louder hits on the left, so the swing between the sides is gone there.
        const int hatStep = style.variation == 1 ? 2 : 1;
        for (int i = 0; i < 8; i += hatStep)
            a.Hat(t0 + static_cast<float>(i) * e, i % 2 == 0 ? 0.07f : 0.045f, i % 2 == 0 ? -0.45f : 0.45f);
    }
    return a.Finish();
}

// Same plan as RunSong at 88 beats a minute times the tempo, with sustained sounds in place of
// driving ones; it likewise expects a clamped style.
std::vector<Note> MenuSong(const MusicStyle& style) {
    Arranger a{style, 60.0f / (88.0f * style.tempo), {}};
    const float b = a.beat, e = b * 0.5f;
    const auto& chords = kMenuChords[static_cast<size_t>(style.variation)];
    for (int bar = 0; bar < kBars; ++bar) {
        const float t0 = static_cast<float>(bar) * 4.0f * b;
        const Chord& chord = chords[static_cast<size_t>(bar % 4)];
        // Bass: root and fifth in half notes.
        a.Tone(t0, 2.0f * b * 0.95f, static_cast<float>(chord.root), 0.2f, Wave::Sine, 0.0f, 0.02f, 0.2f);
        a.Tone(t0 + 2.0f * b, 2.0f * b * 0.95f, static_cast<float>(chord.root + 7), 0.17f, Wave::Sine, 0.0f,
               0.02f, 0.2f);
        // A bell arpeggio in eighths, ping-ponging between the sides.
        for (int i = 0; i < 8; ++i) {
            // Two interleaved lines: even steps climb the chord as tones 0 1 2 3 and odd steps
            // descend as 3 2 1 0, giving 0 3 1 2 2 1 3 0. With the panning, the rising line is on
            // the left and the falling one on the right. An Am7 bar plays 0 10 3 7 7 3 10 0
            // semitones above the arpeggio's root.
            const int tone = chord.tones[static_cast<size_t>((i % 2 == 0 ? i / 2 : 3 - i / 2) % 4)];
            a.Tone(t0 + static_cast<float>(i) * e, e * 1.6f, static_cast<float>(chord.root + 24 + tone),
                   0.055f, Wave::Sine, i % 2 == 0 ? -0.65f : 0.65f, 0.004f, e * 1.3f);
        }
        // The melody, soft and in the middle, with a slow vibrato.
        const auto& tune = kMenuTune[static_cast<size_t>(bar)];
        for (int i = 0; i < 4; ++i) {
            if (tune[static_cast<size_t>(i)] == kRest) continue;
            // As in RunSong, rests lengthen the note before them: in {7, kRest, 4, 3} the 7 holds
            // two beats and sounds for 1.84.
            int hold = 1;
            while (i + hold < 4 && tune[static_cast<size_t>(i + hold)] == kRest) ++hold;
            a.Tone(t0 + static_cast<float>(i) * b, static_cast<float>(hold) * b * 0.92f,
                   static_cast<float>(tune[static_cast<size_t>(i)]), 0.085f, Wave::Triangle, -0.1f, 0.03f,
                   0.25f, 0.006f);
        }
        // Soft percussion: a kick on one and three, a shaker on the off-beats, a rim on four.
        a.Kick(t0, 0.32f);
        a.Kick(t0 + 2.0f * b, 0.26f);
        for (int i = 1; i < 8; i += 2) a.Hat(t0 + static_cast<float>(i) * e, 0.04f, 0.5f);
        // Made with Tone rather than a drum method, so this tick follows the style's transpose.
        a.Tone(t0 + 3.0f * b, 0.04f, 27.0f, 0.06f, Wave::Triangle, -0.4f, 0.001f, 0.035f);
    }
    return a.Finish();
}

// Clips of each style, made on first use and kept for the process (a theme asks for a few).
AudioClipRef Styled(const char* name, const MusicStyle& requested,
                    std::vector<Note> (*song)(const MusicStyle&)) {
    // Held while rendering too: a second caller waiting for the same style then finds it in `made`
    // and does not render it again. `song` must not call back into Styled, since one thread cannot
    // lock a std::mutex twice.
    static std::mutex lock;
    static std::vector<std::pair<std::pair<std::string, MusicStyle>, AudioClipRef>> made;
    const MusicStyle style = Clamped(requested);
    std::lock_guard guard(lock);
    // The match is on name and style, not on `song`, so a name must stay paired with one song
    // function.
    for (const auto& [key, clip] : made)
        if (key.first == name && key.second == style) return clip;
    std::string clipName = name;
    // The default style keeps the bare name. Others get their numbers appended: transpose 2,
    // variation 1 and tempo 1.25 make menuMusic_2_1_125.
    if (!(style == MusicStyle{}))
        for (int part : {style.transpose, style.variation, static_cast<int>(style.tempo * 100.0f)}) {
            clipName += '_';
            clipName += std::to_string(part);
        }
    AudioClipRef clip = AudioSynth::RenderStereo(clipName, song(style));
    made.push_back({{name, style}, clip});
    return clip;
}

}  // namespace

AudioClipRef MenuMusic(const MusicStyle& style) {
    return Styled("menuMusic", style, &MenuSong);
}

AudioClipRef RunMusic(const MusicStyle& style) {
    return Styled("runMusic", style, &RunSong);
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

// A falling gulp and a rising chirp that overlap by 0.02 s (the first ends at 0.09 s, the second
// starts at 0.07 s), with a faint burst of noise at the front. The last note ends at 0.17 s.
AudioClipRef Eat() {
    static const AudioClipRef clip =
        Make("eat", {{.seconds = 0.09f, .startHz = 300, .endHz = 140, .volume = 0.5f},
                     {.start = 0.07f, .seconds = 0.1f, .startHz = 520, .endHz = 900, .volume = 0.35f},
                     {.start = 0.0f, .seconds = 0.05f, .volume = 0.08f, .wave = Wave::Noise}});
    return clip;
}

AudioClipRef PowerUp() {
    static const AudioClipRef clip = [] {
        std::vector<Note> notes;
        // Raised by 3 semitones below, these become C5 E5 G5 C6. Notes start 0.06 s apart and last
        // 0.1 s, so neighbours overlap.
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

// The second voice has 1.5 times the first's frequency at both ends (330 against 220, 1320 against
// 880), so the two climb two octaves a fifth apart.
AudioClipRef Transform() {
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
    static const AudioClipRef clip = Make("deform", {{.seconds = 0.45f,
                                                      .startHz = 700,
                                                      .endHz = 160,
                                                      .volume = 0.35f,
                                                      .wave = Wave::Saw,
                                                      .release = 0.15f}});
    return clip;
}

namespace {
AudioClipRef FreezeSound() {
    std::vector<Note> notes;
    // Falling icy bells over a sparkle of noise.
    const float steps[5] = {31, 27, 24, 19, 15};
    for (int i = 0; i < 5; ++i)
        notes.push_back({.start = 0.05f * static_cast<float>(i),
                         .seconds = 0.25f,
                         .startHz = Pitch(steps[i]),
                         .endHz = Pitch(steps[i]),
                         .volume = 0.22f,
                         .wave = Wave::Sine,
                         .attack = 0.002f,
                         .release = 0.2f});
    notes.push_back(
        {.seconds = 0.3f, .volume = 0.05f, .wave = Wave::Noise, .attack = 0.01f, .release = 0.25f});
    return Make("pickupFreeze", notes);
}

// Three slides joined end to end: 660 to 330, back to 660, down again. The second and third begin
// at the time and frequency where the one before ended; change one and its neighbour must follow,
// or the join jumps.
AudioClipRef InvertSound() {
    return Make("pickupInvert", {{.seconds = 0.16f,
                                  .startHz = 660,
                                  .endHz = 330,
                                  .volume = 0.22f,
                                  .wave = Wave::Square,
                                  .release = 0.05f},
                                 {.start = 0.16f,
                                  .seconds = 0.16f,
                                  .startHz = 330,
                                  .endHz = 660,
                                  .volume = 0.22f,
                                  .wave = Wave::Square,
                                  .release = 0.05f},
                                 {.start = 0.32f,
                                  .seconds = 0.16f,
                                  .startHz = 660,
                                  .endHz = 330,
                                  .volume = 0.18f,
                                  .wave = Wave::Square,
                                  .release = 0.08f}});
}

AudioClipRef DeformerSound() {
    return Make("pickupSlime",
                {{.seconds = 0.35f,
                  .startHz = 260,
                  .endHz = 80,
                  .volume = 0.4f,
                  .wave = Wave::Saw,
                  .release = 0.12f,
                  .vibrato = 0.12f},
                 {.start = 0.02f, .seconds = 0.12f, .volume = 0.12f, .wave = Wave::Noise, .release = 0.1f}});
}

// The rising saw carries the pitch while the noise swells like wind: 0.15 s of attack and 0.22 s
// of release leave just 0.03 s of its 0.4 s at full level.
AudioClipRef SpeedSound() {
    return Make("pickupSpeed",
                {{.seconds = 0.35f,
                  .startHz = 180,
                  .endHz = 1200,
                  .volume = 0.2f,
                  .wave = Wave::Saw,
                  .attack = 0.02f,
                  .release = 0.1f},
                 {.seconds = 0.4f, .volume = 0.14f, .wave = Wave::Noise, .attack = 0.15f, .release = 0.22f}});
}

AudioClipRef ShieldSound() {
    std::vector<Note> notes;
    const float chord[3] = {15, 19, 22};  // C6 E6 G6
    for (float s : chord)
        notes.push_back({.seconds = 0.55f,
                         .startHz = Pitch(s),
                         .endHz = Pitch(s),
                         .volume = 0.16f,
                         .wave = Wave::Triangle,
                         .attack = 0.01f,
                         .release = 0.4f,
                         .vibrato = 0.01f});
    notes.push_back(
        {.seconds = 0.2f, .startHz = Pitch(3), .endHz = Pitch(15), .volume = 0.2f, .release = 0.1f});
    return Make("pickupShield", notes);
}
}  // namespace

// Maps a pick-up number to its clip by position, so reordering the table changes which sound a
// number plays. The first call builds the whole table, which renders five clips, plus PowerUp's if
// that has not been made yet.
AudioClipRef Pickup(int kind) {
    static const std::array<AudioClipRef, 6> clips = {FreezeSound(), InvertSound(), DeformerSound(),
                                                      SpeedSound(),  ShieldSound(), PowerUp()};
    // Out-of-range numbers fall to the nearest end: -1 gives the freeze sound, 9 the power-up one.
    return clips[static_cast<size_t>(std::clamp(kind, 0, 5))];
}

AudioClipRef WinFanfare() {
    static const AudioClipRef clip = [] {
        std::vector<Note> notes;
        // G4 C5 E5 G5 up, then a held C major chord over a drum roll.
        const float run[4] = {-2, 3, 7, 10};
        // Steps of 0.12 s put the last note at 0.36 s; it ends at 0.49 s, just before the chord
        // enters at 0.5 s.
        for (int i = 0; i < 4; ++i)
            notes.push_back({.start = 0.12f * static_cast<float>(i),
                             .seconds = 0.13f,
                             .startHz = Pitch(run[i]),
                             .endHz = Pitch(run[i]),
                             .volume = 0.2f,
                             .wave = Wave::Square,
                             .release = 0.04f});
        const float chord[4] = {3, 7, 10, 15};
        for (float s : chord)
            notes.push_back({.start = 0.5f,
                             .seconds = 1.1f,
                             .startHz = Pitch(s),
                             .endHz = Pitch(s),
                             .volume = 0.12f,
                             .wave = Wave::Triangle,
                             .attack = 0.01f,
                             .release = 0.5f,
                             .vibrato = 0.006f});
        notes.push_back({.start = 0.5f,
                         .seconds = 1.0f,
                         .startHz = Pitch(10),
                         .endHz = Pitch(10),
                         .volume = 0.08f,
                         .wave = Wave::Square,
                         .release = 0.5f,
                         .vibrato = 0.008f});
        // Eight hits from 0 to 0.35 s, rising in volume from 0.06 to 0.13: the roll builds under
        // the run and is over before the chord.
        for (int i = 0; i < 8; ++i)
            notes.push_back({.start = 0.05f * static_cast<float>(i),
                             .seconds = 0.04f,
                             .volume = 0.06f + 0.01f * static_cast<float>(i),
                             .wave = Wave::Noise,
                             .attack = 0.001f,
                             .release = 0.03f});
        notes.push_back(
            {.start = 0.5f, .seconds = 0.25f, .startHz = 140, .endHz = 45, .volume = 0.4f, .release = 0.2f});
        return AudioSynth::Render("winFanfare", notes);
    }();
    return clip;
}

AudioClipRef Loss() {
    static const AudioClipRef clip = [] {
        std::vector<Note> notes;
        // Three sagging notes, the last sliding down.
        const float steps[3] = {-2, -3, -4};
        // The first two notes last 0.27 s in a 0.3 s step, leaving a short gap; the last starts at
        // 0.6 s and ends at 1.3 s, sliding three semitones down from F4 to D4.
        for (int i = 0; i < 3; ++i) {
            const bool last = i == 2;
            const float hz = Pitch(steps[i]);
            notes.push_back({.start = 0.3f * static_cast<float>(i),
                             .seconds = last ? 0.7f : 0.27f,
                             .startHz = hz,
                             .endHz = last ? Pitch(steps[i] - 3) : hz,
                             .volume = 0.22f,
                             .wave = Wave::Triangle,
                             .attack = 0.01f,
                             .release = last ? 0.35f : 0.08f,
                             .vibrato = last ? 0.02f : 0.0f});
            // Halving both the start and the end frequency keeps this voice an octave below the
            // first, through the slide as well.
            notes.push_back({.start = 0.3f * static_cast<float>(i),
                             .seconds = last ? 0.7f : 0.27f,
                             .startHz = hz * 0.5f,
                             .endHz = last ? Pitch(steps[i] - 3) * 0.5f : hz * 0.5f,
                             .volume = 0.1f,
                             .wave = Wave::Square,
                             .attack = 0.01f,
                             .release = last ? 0.35f : 0.08f});
        }
        return AudioSynth::Render("loss", notes);
    }();
    return clip;
}

// The noise comes in at 0.75 s, before the whistle stops at 0.9 s, and outlasts it by 0.05 s, so
// the fall runs into the splash without a gap.
AudioClipRef Fall() {
    static const AudioClipRef clip = Make(
        "fall", {{.seconds = 0.9f,
                  .startHz = 1500,
                  .endHz = 220,
                  .volume = 0.25f,
                  .attack = 0.02f,
                  .release = 0.2f,
                  .vibrato = 0.03f},
                 {.start = 0.75f, .seconds = 0.2f, .volume = 0.12f, .wave = Wave::Noise, .release = 0.15f}});
    return clip;
}

AudioClipRef Loader() {
    static const AudioClipRef clip = [] {
        std::vector<Note> notes;
        // Bubbles rising for two seconds, then a chime.
        for (int i = 0; i < 10; ++i) {
            const float hz = 300.0f + 70.0f * static_cast<float>(i);
            notes.push_back({.start = 0.2f * static_cast<float>(i),
                             .seconds = 0.09f,
                             .startHz = hz,
                             .endHz = hz * 1.8f,
                             .volume = 0.2f,
                             .wave = Wave::Sine,
                             .attack = 0.004f,
                             .release = 0.05f});
        }
        // C5 E5 C6. The last bubble is over at 1.89 s and the chime begins at 2.1 s, so a short
        // silence parts them; its final note ends at 2.86 s.
        const float chime[3] = {3, 7, 15};
        for (int i = 0; i < 3; ++i)
            notes.push_back({.start = 2.1f + 0.08f * static_cast<float>(i),
                             .seconds = 0.6f,
                             .startHz = Pitch(chime[i]),
                             .endHz = Pitch(chime[i]),
                             .volume = 0.15f,
                             .wave = Wave::Sine,
                             .attack = 0.003f,
                             .release = 0.5f});
        return AudioSynth::Render("loader", notes);
    }();
    return clip;
}

}  // namespace content::GameSounds
