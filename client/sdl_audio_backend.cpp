/*
 * Plays clips by mixing a set of voices into an SDL audio device. Open gets a device, falling back
 * to the dummy driver, and unpauses it; from then on SDL calls Callback on its audio thread and
 * Mix adds up the active voices. Play, Stop, SetVolume and IsPlaying work on those same voices, so
 * they hold the device lock, which keeps the callback out meanwhile.
 */
#include "client/sdl_audio_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/log/log.h"

namespace engine {

namespace {
// Locks the device for the scope: the callback never sees a voice half-changed.
struct DeviceLock {
    explicit DeviceLock(uint32_t d) : device(d) { SDL_LockAudioDevice(device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device); }
    uint32_t device;
};
}  // namespace

std::shared_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    auto self = std::shared_ptr<SdlAudioBackend>(new SdlAudioBackend());
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = self.get();
    SDL_AudioSpec have{};
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt == 1) {
            // No usable device: restart audio on the dummy driver and play on silently.
            Log::Warning(std::string("No audio device (") + SDL_GetError() + "); sound is off");
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        }
        // A failed start on the first pass leads to the dummy driver; on the second it ends the
        // loop with no device, and Open returns null.
        if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) continue;
        // The final 0 allows no change to the requested format: SDL converts for the hardware
        // itself, so Callback can rely on float samples.
        self->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (self->_device != 0) break;
    }
    if (self->_device == 0) {
        error = std::string("audio: ") + SDL_GetError();
        return nullptr;
    }
    self->_rate = have.freq;
    self->_channels = have.channels;
    const char* driver = SDL_GetCurrentAudioDriver();
    self->_driver = driver ? driver : "";
    // SDL opens devices paused, so the rate and channel count are in place before the first
    // callback needs them.
    SDL_PauseAudioDevice(self->_device, 0);
    return self;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing ends the callbacks, which hold a bare pointer to this object.
    if (_device) SDL_CloseAudioDevice(_device);
}

void SdlAudioBackend::Callback(void* self, unsigned char* stream, int bytes) {
    auto* b = static_cast<SdlAudioBackend*>(self);
    // From bytes to frames: 8192 bytes are 2048 floats, or 1024 frames in stereo.
    b->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)) / b->_channels);
}

void SdlAudioBackend::Mix(float* out, int frames) {
    // Voices are added to what the buffer holds, so it has to start as silence.
    std::memset(out, 0, static_cast<size_t>(frames) * static_cast<size_t>(_channels) * sizeof(float));
    for (Voice& v : _voices) {
        if (!v.active) continue;
        const float* s = v.clip->samples().data();
        const auto n = static_cast<double>(v.clip->frames());
        const bool stereo = v.clip->channels() == 2;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= n) {
                if (!v.loop || n == 0) {
                    v.active = false;
                    break;
                }
                // Subtracting the length, not resetting to 0, keeps the fraction and so the loop's
                // timing: position 1000.5 in a clip of 1000 frames goes on at 0.5.
                v.position -= n;
            }
            // The fraction is cut off without interpolation: at a step of 0.5, positions 0, 0.5
            // and 1 read frames 0, 0 and 1.
            const auto k = static_cast<size_t>(v.position);
            if (stereo) {
                // Left and right to the device's first two channels (a mono device hears their mean).
                const float left = s[2 * k] * v.volume, right = s[2 * k + 1] * v.volume;
                if (_channels == 1) {
                    out[i] += 0.5f * (left + right);
                } else {
                    out[i * _channels] += left;
                    out[i * _channels + 1] += right;
                }
            } else {
                const float sample = s[k] * v.volume;
                for (int c = 0; c < _channels; ++c) out[i * _channels + c] += sample;
            }
            v.position += v.step;
        }
    }
    const int total = frames * _channels;
    // The sum isn't scaled by the number of voices, so 0.8 and 0.7 together give 1.5, which is cut
    // to 1.
    for (int i = 0; i < total; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Play gives a reused voice a new id, so the id of a replaced sound finds nothing, and stopping it
// can't silence its successor.
SdlAudioBackend::Voice* SdlAudioBackend::Find(VoiceId id) {
    for (Voice& v : _voices)
        if (v.id == id && id != kNoVoice) return &v;
    return nullptr;
}
const SdlAudioBackend::Voice* SdlAudioBackend::Find(VoiceId id) const {
    return const_cast<SdlAudioBackend*>(this)->Find(id);
}

VoiceId SdlAudioBackend::Play(const AudioClipRef& clip, float volume, bool loop) {
    if (!clip || clip->frames() == 0) return kNoVoice;
    DeviceLock lock(_device);
    // A free voice, else the one started longest ago.
    Voice* slot = nullptr;
    for (Voice& v : _voices)
        if (!v.active) {
            slot = &v;
            break;
        }
    if (!slot)
        slot =
            &*std::min_element(_voices.begin(), _voices.end(), [](auto& a, auto& b) { return a.id < b.id; });
    slot->id = _next++;
    slot->clip = clip;
    slot->position = 0.0;
    // Clip frames to advance per device frame: a 22050 Hz clip on a 44100 Hz device gives 0.5,
    // which keeps its pitch.
    slot->step = static_cast<double>(clip->sampleRate()) / static_cast<double>(_rate);
    slot->volume = volume;
    slot->loop = loop;
    slot->active = true;
    return slot->id;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    DeviceLock lock(_device);
    if (Voice* v = Find(voice)) v->active = false;
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    DeviceLock lock(_device);
    if (Voice* v = Find(voice)) v->volume = volume;
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    DeviceLock lock(_device);
    const Voice* v = Find(voice);
    // A finished voice keeps its id until Play reuses it, so finding it doesn't yet mean that it
    // sounds.
    return v && v->active;
}

}  // namespace engine
