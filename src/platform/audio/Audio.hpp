#pragma once

#include "platform/engine/Module.hpp"

#include <future>
#include <memory>

namespace engine {

class AudioOutput;
class RecordingOutput;

// The audio layer of a runtime: where every AudioSource's sounds go. Add one to the runtime
// before the first scene; without it sources keep time but are silent. With a sound device
// it draws the game's clips (SoundLibrary) in the background from the start, so that they
// are ready when first played.
class Audio : public Module {
  public:
    enum class Output {
        Recording, // nothing is played; requests are kept for inspection
        Device,    // the default sound device; the recorder when it cannot be opened
    };

    explicit Audio(Output output = Output::Recording);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // The newest live module (the running runtime's), or nullptr when there is none.
    static Audio* Current();

    AudioOutput& output() { return *output_; }
    // The recorder when nothing is played (headless, tests, no device), else nullptr.
    RecordingOutput* recorder() const { return recorder_; }

  private:
    std::unique_ptr<AudioOutput> output_;
    RecordingOutput* recorder_ = nullptr; // points into output_ when it records
    std::future<void> drawing_;
};

} // namespace engine
