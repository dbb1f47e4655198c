// A sound: mono PCM samples in -1..1 at a sample rate. Clips are shared, never changed once made.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples)
        : _name(std::move(name)), _sampleRate(sampleRate), _samples(std::move(samples)) {}

    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    const std::vector<float>& samples() const { return _samples; }
    int frames() const { return static_cast<int>(_samples.size()); }
    // Length in seconds.
    float length() const {
        return _sampleRate > 0 ? static_cast<float>(_samples.size()) / _sampleRate : 0.0f;
    }

  private:
    std::string _name;
    int _sampleRate;
    std::vector<float> _samples;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
