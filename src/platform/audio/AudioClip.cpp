/*
 * Makes clips from ready samples or from a generator that runs when the samples are first asked
 * for.
 */
#include "platform/audio/AudioClip.hpp"

#include <stdexcept>

namespace engine {

// sampleCount_ is declared before samples_, so the size is read before the vector is moved from.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), sampleCount_(samples.size()), frequency_(frequency),
      samples_(std::move(samples)) {
    if (frequency_ <= 0) throw std::invalid_argument("audio clip frequency must be positive");
}

AudioClip::AudioClip(std::string name, size_t sampleCount, int frequency, Generator generator)
    : name_(std::move(name)), sampleCount_(sampleCount), frequency_(frequency),
      generator_(std::move(generator)) {
    if (frequency_ <= 0) throw std::invalid_argument("audio clip frequency must be positive");
}

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> samples, int frequency) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), frequency);
}

const std::vector<float>& AudioClip::samples() const {
    // Other threads wait here until the drawing is done. If the generator throws, the next call
    // tries again.
    std::call_once(drawn_, [this] {
        if (!generator_) return;
        samples_ = generator_();
        // Keeps the vector in step with length(): 1000 samples drawn for a count of 1200 gain 200
        // zeros.
        samples_.resize(sampleCount_, 0.0f);
        generator_ = nullptr;
    });
    return samples_;
}

} // namespace engine
