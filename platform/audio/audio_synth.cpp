/*
 * Turns lists of notes into audio clips by adding up simple waveforms sample by sample. Render and
 * RenderStereo both go through RenderChannels, which works out the clip's length at once and hands
 * the clip a function that mixes the samples when they are first read. The noise state is local to
 * one mix, so the same notes give the same samples each time.
 */
#include "platform/audio/audio_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/math/mathf.h"

namespace engine::AudioSynth {

namespace {
float Sample(Wave wave, float phase, uint32_t& noise) {
    // Only the fraction counts, so the caller may let the phase grow without wrapping it: 2.25
    // reads as 0.25.
    float frac = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0f * mathf::kPi * frac);
        case Wave::Square:
            return frac < 0.5f ? 1.0f : -1.0f;
        case Wave::Triangle:
            return 4.0f * std::fabs(frac - 0.5f) - 1.0f;
        case Wave::Saw:
            return 2.0f * frac - 1.0f;
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;
            // The top 24 bits divided by 2^23 give 0 to just under 2, so the result lies from -1
            // to just under 1.
            return static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
    }
    return 0.0f;
}
}  // namespace

float Pitch(float semitones) {
    return 440.0f * std::pow(2.0f, semitones / 12.0f);
}

namespace {
// Mixes into `channels` interleaved channels (1 or 2); a mono mix ignores the pans.
std::vector<float> Mix(const std::vector<Note>& notes, int sampleRate, size_t frames, int channels) {
    std::vector<float> out(frames * static_cast<size_t>(channels), 0.0f);
    const float dt = 1.0f / static_cast<float>(sampleRate);
    uint32_t noise = 12345u;
    for (const auto& n : notes) {
        const auto first = static_cast<size_t>(std::max(0.0f, n.start) * static_cast<float>(sampleRate));
        const auto count = static_cast<size_t>(n.seconds * static_cast<float>(sampleRate));
        float gain[2] = {1.0f, 1.0f};
        if (channels == 2) {
            // Maps pan -1..1 to a quarter circle. At pan 0 the angle is pi/4 and both gains are
            // 0.707 × 1.414 = 1, as loud as in a mono clip; at -1 they are 1.414 and 0.
            const float angle = (std::clamp(n.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * mathf::kPi;
            gain[0] = std::cos(angle) * 1.41421356f;
            gain[1] = std::sin(angle) * 1.41421356f;
        }
        float phase = 0.0f;
        for (size_t i = 0; i < count && first + i < frames; ++i) {
            float t = static_cast<float>(i) * dt;
            float env = 1.0f;
            if (n.attack > 0.0f) env = std::min(env, t / n.attack);
            if (n.release > 0.0f) env = std::min(env, (n.seconds - t) / n.release);
            float hz = n.startHz + (n.endHz - n.startHz) * (t / n.seconds);
            if (n.vibrato > 0.0f) hz *= 1.0f + n.vibrato * std::sin(2.0f * mathf::kPi * 5.5f * t);
            const float v = Sample(n.wave, phase, noise) * n.volume * std::max(0.0f, env);
            for (int c = 0; c < channels; ++c)
                out[(first + i) * static_cast<size_t>(channels) + c] += v * gain[c];
            // The phase is summed step by step because the pitch may change at each sample; t × hz
            // would make the wave jump during a glide.
            phase += hz * dt;
        }
    }
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

AudioClipRef RenderChannels(std::string name, const std::vector<Note>& notes, int sampleRate, int channels) {
    float end = 0.0f;
    for (const auto& n : notes) end = std::max(end, n.start + n.seconds);
    // Rounded up so that a part frame at the end is kept: a note starting at 0.25 s and lasting
    // 0.5 s at 22050 Hz gives 16537.5, so 16538 frames. The mixing function below copies the
    // notes, as it may run after the caller's list is gone.
    const auto frames = static_cast<size_t>(std::ceil(end * static_cast<float>(sampleRate)));
    // Mixed when first heard: the music alone is a few milliseconds of work.
    return std::make_shared<const AudioClip>(
        std::move(name), sampleRate, frames,
        [notes, sampleRate, frames, channels] { return Mix(notes, sampleRate, frames, channels); }, channels);
}
}  // namespace

AudioClipRef Render(std::string name, const std::vector<Note>& notes, int sampleRate) {
    return RenderChannels(std::move(name), notes, sampleRate, 1);
}

AudioClipRef RenderStereo(std::string name, const std::vector<Note>& notes, int sampleRate) {
    return RenderChannels(std::move(name), notes, sampleRate, 2);
}

}  // namespace engine::AudioSynth
