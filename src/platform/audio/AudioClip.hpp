#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A sound held in memory: mono samples in [-1, 1] at `frequency` samples per second.
// Immutable once made; shared by every source that plays it. A clip may be made from a
// generator instead of samples: its length is known at once and its samples are drawn on
// first use, so runs that play nothing aloud never draw them.
class AudioClip {
  public:
    static constexpr int kDefaultFrequency = 44100;
    using Generator = std::function<std::vector<float>()>;

    AudioClip(std::string name, std::vector<float> samples, int frequency = kDefaultFrequency);
    // The generator runs once, on the first call of samples() from any thread; its result
    // is cut or padded with silence to sampleCount.
    AudioClip(std::string name, size_t sampleCount, int frequency, Generator generator);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    static AudioClipPtr Create(std::string name, std::vector<float> samples,
                               int frequency = kDefaultFrequency);

    const std::string& name() const { return name_; }
    // Draws the samples when they are not drawn yet.
    const std::vector<float>& samples() const;
    // Samples per second.
    int frequency() const { return frequency_; }
    size_t sampleCount() const { return sampleCount_; }
    // Duration in seconds.
    float length() const { return static_cast<float>(sampleCount_) / frequency_; }

  private:
    std::string name_;
    size_t sampleCount_;
    int frequency_;
    mutable std::once_flag drawn_;
    mutable Generator generator_;
    mutable std::vector<float> samples_;
};

} // namespace engine
