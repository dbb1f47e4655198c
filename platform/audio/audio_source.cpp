#include "platform/audio/audio_source.h"

#include <algorithm>

namespace engine {

bool AudioSource::VoiceLive() const {
    return _voice != kNoVoice && _voiceGeneration == Audio::backendGeneration();
}

void AudioSource::SetVolume(float value) {
    _volume = std::clamp(value, 0.0f, 1.0f);
    if (VoiceLive()) Audio::backend().SetVolume(_voice, _volume);
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    _voice = Audio::backend().Play(clip, _volume, loop);
    _voiceGeneration = Audio::backendGeneration();
}

void AudioSource::Stop() {
    // A voice of a backend that was replaced since has already ended with it.
    if (VoiceLive()) Audio::backend().Stop(_voice);
    _voice = kNoVoice;
}

bool AudioSource::isPlaying() const {
    return VoiceLive() && Audio::backend().IsPlaying(_voice);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

}  // namespace engine
