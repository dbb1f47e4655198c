/*
 * Keeps a list of voices and a log of requests instead of making sound. Play adds a voice stamped
 * with the unscaled time, and IsPlaying compares that stamp with the clip's length, so voices end
 * by the clock with no update call. Ended voices stay in the list until the next Play drops them;
 * after that their id is unknown, and Stop, SetVolume and VolumeOf treat it as such.
 */
#include "platform/audio/silent_audio_backend.h"

#include <algorithm>

#include "platform/core/time.h"

namespace engine {

SilentAudioBackend::SilentAudioBackend() {
    // The record and the voices never grow during play.
    _records.reserve(kMaxRecords);
    _voices.reserve(64);
}

// The pointer returned holds only until the next Play, which may shift or regrow the list.
const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId id) const {
    for (const auto& v : _voices)
        if (v.id == id) return &v;
    return nullptr;
}
SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId id) {
    return const_cast<Voice*>(static_cast<const SilentAudioBackend*>(this)->Find(id));
}

void SilentAudioBackend::Note(Kind kind, VoiceId voice, const AudioClipRef& clip, float volume, bool loop) {
    if (_records.size() < kMaxRecords)
        _records.push_back({kind, voice, clip, volume, loop, Time::frameCount()});
}

VoiceId SilentAudioBackend::Play(const AudioClipRef& clip, float volume, bool loop) {
    // Finished voices are forgotten so the list stays as long as what is sounding.
    float now = Time::unscaledTime();
    _voices.erase(std::remove_if(_voices.begin(), _voices.end(),
                                 [&](const Voice& v) {
                                     return v.stopped || (!v.loop && now - v.startedAt >= v.length);
                                 }),
                  _voices.end());
    VoiceId id = _next++;
    // A null clip counts as 0 seconds long, so unless looping it reads as ended at once.
    _voices.push_back({id, clip ? clip->length() : 0.0f, now, volume, loop, false});
    Note(Kind::Play, id, clip, volume, loop);
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    Voice* v = Find(voice);
    // Repeated stops and unknown voices leave no record.
    if (!v || v->stopped) return;
    v->stopped = true;
    Note(Kind::Stop, voice, nullptr, v->volume, v->loop);
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    Voice* v = Find(voice);
    if (!v) return;
    v->volume = volume;
    Note(Kind::Volume, voice, nullptr, volume, v->loop);
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v || v->stopped) return false;
    // A 2 second clip started at 10 plays until just before 12.
    return v->loop || Time::unscaledTime() - v->startedAt < v->length;
}

int SilentAudioBackend::PlayCount(const std::string& clipName) const {
    return static_cast<int>(std::count_if(_records.begin(), _records.end(), [&](const Record& r) {
        return r.kind == Kind::Play && r.clip && r.clip->name() == clipName;
    }));
}

float SilentAudioBackend::VolumeOf(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

}  // namespace engine
