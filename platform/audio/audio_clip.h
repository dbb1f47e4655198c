// A sound: PCM samples in -1..1 at a sample rate, mono or stereo (left and right interleaved, one
// frame a pair). Clips are shared, never changed once made.
// A clip made in code may be made lazily: its length is known at once, its samples are worked out
// the first time they are read (from any thread, once), so building a scene that holds a long clip
// costs nothing until the clip is heard.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    using Renderer = std::function<std::vector<float>()>;

    AudioClip(std::string name, int sampleRate, std::vector<float> samples, int channels = 1)
        : _name(std::move(name)),
          _sampleRate(sampleRate),
          _channels(channels == 2 ? 2 : 1),
          _frames(samples.size() / static_cast<size_t>(_channels)),
          _samples(std::move(samples)) {}
    // `render` must return exactly `frames` × `channels` samples.
    AudioClip(std::string name, int sampleRate, size_t frames, Renderer render, int channels = 1)
        : _name(std::move(name)),
          _sampleRate(sampleRate),
          _channels(channels == 2 ? 2 : 1),
          _frames(frames),
          _render(std::move(render)) {}

    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    const std::vector<float>& samples() const {
        std::call_once(_rendered, [this] {
            if (!_render) return;
            _samples = _render();
            _samples.resize(_frames * static_cast<size_t>(_channels), 0.0f);
            _render = nullptr;
        });
        return _samples;
    }
    int frames() const { return static_cast<int>(_frames); }
    // 1 (mono) or 2 (stereo: samples() holds left, right, left, right, ...).
    int channels() const { return _channels; }
    // Length in seconds.
    float length() const { return _sampleRate > 0 ? static_cast<float>(_frames) / _sampleRate : 0.0f; }

  private:
    std::string _name;
    int _sampleRate;
    int _channels;
    size_t _frames;
    mutable Renderer _render;
    mutable std::once_flag _rendered;
    mutable std::vector<float> _samples;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
