#include "platform/audio/audio_source.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Sources playing a looping clip, until stopped. Never destroyed: sources released during static
// destruction still leave it; room for more loops than a scene plays, so starting one allocates
// nothing.
std::vector<AudioSource*>& PlayingLoops() {
    static auto* loops = [] {
        auto* list = new std::vector<AudioSource*>();
        list->reserve(32);
        return list;
    }();
    return *loops;
}
}  // namespace

AudioSource::~AudioSource() {
    std::erase(PlayingLoops(), this);
}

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
    if (loop) PlayingLoops().push_back(this);
}

void AudioSource::Stop() {
    // A voice of a backend that was replaced since has already ended with it.
    if (VoiceLive()) Audio::backend().Stop(_voice);
    _voice = kNoVoice;
    std::erase(PlayingLoops(), this);
}

void AudioSource::ResumeLoops() {
    for (AudioSource* s : PlayingLoops()) {
        if (s->VoiceLive()) continue;
        s->_voice = Audio::backend().Play(s->clip, s->_volume, true);
        s->_voiceGeneration = Audio::backendGeneration();
    }
}

bool AudioSource::isPlaying() const {
    return VoiceLive() && Audio::backend().IsPlaying(_voice);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

}  // namespace engine
