#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/engine/Behaviour.hpp"

#include <cstdint>
#include <vector>

namespace engine {

// Plays clips through the runtime's Audio module: one main voice (Play, Stop; repeating
// while `loop` is set) and any number of one-shot voices overlapping it.
//
// Playback is timed on the unscaled game clock (the virtual clock in headless runs), so
// isPlaying is known without a sound device; the time scale does not pause sounds. A source
// that is disabled, inactive or destroyed falls silent; requests made while it is not active
// and enabled are ignored.
class AudioSource : public Behaviour {
  public:
    AudioSource();

    // The main voice's clip; a new clip takes effect on the next Play.
    AudioClipPtr clip;
    bool loop = false;
    // Plays the clip each time the source becomes active and enabled.
    bool playOnAwake = false;

    // In [0, 1]; applies to the voices already sounding.
    float volume() const { return volume_; }
    void SetVolume(float volume);

    // Plays the clip from its start, replacing the main voice.
    void Play();
    // Silences the main voice and every one-shot.
    void Stop();
    // Plays a clip once over whatever the source is playing, at volume × volumeScale.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

    // True while the main voice or any one-shot still sounds.
    bool isPlaying() const;
    // A number unique to this source within the process.
    std::uint64_t id() const { return id_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    static double Now();

    std::uint64_t id_;
    float volume_ = 1.0f;
    bool mainPlaying_ = false;
    bool mainLoops_ = false;
    double mainEnd_ = 0.0;            // unscaled seconds; unused while looping
    std::vector<double> oneShotEnds_; // unscaled seconds
};

} // namespace engine
