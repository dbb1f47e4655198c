// The backend of headless runs: nothing is heard, every request is recorded in order. A voice reads
// as playing until its clip's length has passed in unscaled game time (looping voices until stopped).
#pragma once

#include <vector>

#include "platform/audio/audio_backend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
  public:
    SilentAudioBackend();
    enum class Kind { Play, Stop, Volume };
    struct Record {
        Kind kind;
        VoiceId voice;
        AudioClipRef clip;
        float volume;
        bool loop;
        int frame;  // engine frame of the request
    };

    VoiceId Play(const AudioClipRef& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

    const std::vector<Record>& records() const { return _records; }
    // How many times a clip of this name was started.
    int PlayCount(const std::string& clipName) const;
    // Current volume of a voice (0 for an unknown one).
    float VolumeOf(VoiceId voice) const;
    void ClearRecords() { _records.clear(); }

    // Records kept at most; later requests are still served but not recorded.
    static constexpr size_t kMaxRecords = 4096;

  private:
    struct Voice {
        VoiceId id;
        float length;
        float startedAt;  // unscaled seconds
        float volume;
        bool loop;
        bool stopped;
    };
    const Voice* Find(VoiceId id) const;
    Voice* Find(VoiceId id);
    void Note(Kind kind, VoiceId voice, const AudioClipRef& clip, float volume, bool loop);

    std::vector<Voice> _voices;
    std::vector<Record> _records;
    VoiceId _next = 1;
};

}  // namespace engine
