#pragma once

#include "platform/audio/AudioOutput.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One request a source made of the output.
struct AudioEvent {
    enum class Kind { Play, OneShot, Stop, Volume };
    Kind kind = Kind::Play;
    std::uint64_t sourceId = 0; // AudioSource::id()
    std::string source;         // name of the source's object
    std::string clip;           // empty for Stop and Volume
    float volume = 0.0f;        // the voice's volume (Play, OneShot) or the new volume
    bool loop = false;
    double time = 0.0; // unscaled game seconds
};

// The output of headless runs and tests: plays nothing and keeps every request in order.
class RecordingOutput : public AudioOutput {
  public:
    void Play(const AudioSource& source, const AudioClipPtr& clip, float volume,
              bool loop) override;
    void PlayOneShot(const AudioSource& source, const AudioClipPtr& clip, float volume,
                     float volumeScale) override;
    void Stop(const AudioSource& source) override;
    void SetVolume(const AudioSource& source, float volume) override;

    const std::vector<AudioEvent>& events() const { return events_; }
    void Clear() { events_.clear(); }
    // The clips started (played or one-shot) by sources of the named object, in order.
    std::vector<std::string> ClipsStartedBy(std::string_view sourceName) const;

  private:
    void Record(AudioEvent::Kind kind, const AudioSource& source, const AudioClip* clip,
                float volume, bool loop);

    std::vector<AudioEvent> events_;
};

} // namespace engine
