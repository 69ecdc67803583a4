#pragma once

#include "platform/audio/AudioClip.hpp"

namespace engine {

class AudioSource;

// Where the sources' sounds go: a sound device or a recorder. Called by AudioSource only,
// from the frame loop's thread. Volumes are in [0, 1].
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Starts the source's main voice from the clip's start, replacing the one it had.
    virtual void Play(const AudioSource& source, const AudioClipPtr& clip, float volume,
                      bool loop) = 0;
    // Starts an extra voice that overlaps the source's others; it sounds at the source's
    // volume times volumeScale, also after later volume changes.
    virtual void PlayOneShot(const AudioSource& source, const AudioClipPtr& clip, float volume,
                             float volumeScale) = 0;
    // Silences every voice of the source.
    virtual void Stop(const AudioSource& source) = 0;
    virtual void SetVolume(const AudioSource& source, float volume) = 0;
};

} // namespace engine
