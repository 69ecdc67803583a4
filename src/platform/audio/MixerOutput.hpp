#pragma once

#include "platform/audio/AudioOutput.hpp"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Plays the sources' voices on the default sound device through SDL_mixer. Each voice takes
// one mixer channel; clips are converted to the device's format ahead (Prepare) or on first
// use, and kept.
class MixerOutput : public AudioOutput {
    struct Passkey {};

  public:
    // Opens the device; nullptr, with the reason in `error`, when there is none.
    static std::unique_ptr<MixerOutput> Open(std::string& error);
    explicit MixerOutput(Passkey);
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    void Play(const AudioSource& source, const AudioClipPtr& clip, float volume,
              bool loop) override;
    void PlayOneShot(const AudioSource& source, const AudioClipPtr& clip, float volume,
                     float volumeScale) override;
    void Stop(const AudioSource& source) override;
    void SetVolume(const AudioSource& source, float volume) override;
    // Converts the clip to the device's format now, on any thread, so that its first play on
    // the game's thread does not have to.
    void Prepare(const AudioClipPtr& clip);

  private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct Converted {
        AudioClipPtr clip; // keeps the clip, so its address names it while cached
        std::vector<std::uint8_t> pcm;
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    };
    struct Channel {
        std::uint64_t source = 0;
        float volumeScale = 1.0f;
        bool main = false;
    };

    // The clip's samples in the device's format; nullopt when they cannot be converted.
    std::optional<std::vector<std::uint8_t>> Convert(const AudioClip& clip) const;
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    int FreeChannel();
    void Start(const AudioSource& source, const AudioClipPtr& clip, float volume, float volumeScale,
               bool main, bool loop);

    int frequency_ = 0;
    std::uint16_t format_ = 0;
    int channels_ = 0;
    std::unordered_map<const AudioClip*, Converted> converted_;
    std::mutex preparedMutex_;
    std::unordered_map<const AudioClip*, Converted> prepared_; // pcm only, no chunk yet
    std::vector<Channel> mixerChannels_;
};

} // namespace engine
