/*
 * Plays the sources' sounds through SDL_mixer. Prepare converts a clip to the device's format,
 * also from a background thread, and leaves it in prepared_ under a mutex. When a sound starts,
 * ChunkFor moves that entry to converted_, or converts the clip on the spot, and wraps its bytes
 * in a chunk. mixerChannels_ is indexed like the mixer's channels and notes the source each was
 * last given to, which is how Stop and SetVolume find a source's voices.
 */
#include "platform/audio/MixerOutput.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 128;

int MixVolume(float volume) {
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

void MixerOutput::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

std::unique_ptr<MixerOutput> MixerOutput::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024) != 0) {
        // The message is taken before the audio subsystem is shut down again.
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto out = std::make_unique<MixerOutput>(Passkey{});
    // Convert aims at the format reported here, not at the one requested above.
    Mix_QuerySpec(&out->frequency_, &out->format_, &out->channels_);
    out->mixerChannels_.resize(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)));
    return out;
}

MixerOutput::MixerOutput(Passkey) {}

MixerOutput::~MixerOutput() {
    // Voices stop before the buffers they read are freed, and the chunks go while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    converted_.clear();
    prepared_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<std::vector<std::uint8_t>> MixerOutput::Convert(const AudioClip& clip) const {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.frequency(), format_,
                          static_cast<Uint8>(channels_), frequency_) < 0) {
        Debug::LogWarning(std::string("cannot convert clip ") + clip.name() + ": " +
                          SDL_GetError());
        return std::nullopt;
    }
    const auto& samples = clip.samples();
    std::vector<std::uint8_t> pcm;
    cvt.len = static_cast<int>(samples.size() * sizeof(float));
    // SDL converts in place, so the buffer needs room for len_mult times the input; the surplus is
    // cut off below.
    pcm.resize(static_cast<size_t>(cvt.len) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(pcm.data(), samples.data(), static_cast<size_t>(cvt.len));
    cvt.buf = pcm.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Debug::LogWarning(std::string("cannot convert clip ") + clip.name() + ": " +
                          SDL_GetError());
        return std::nullopt;
    }
    pcm.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    return pcm;
}

void MixerOutput::Prepare(const AudioClipPtr& clip) {
    {
        std::lock_guard lock(preparedMutex_);
        if (prepared_.contains(clip.get())) return;
    }
    // Converted outside the lock, so that a sound starting meanwhile does not wait for it.
    auto pcm = Convert(*clip);
    if (!pcm) return;
    std::lock_guard lock(preparedMutex_);
    // If another call stored the same clip in the meantime, its entry stays. The entry holds the
    // clip, so the address used as key cannot pass to a different one.
    prepared_.try_emplace(clip.get(), Converted{clip, std::move(*pcm), nullptr});
}

Mix_Chunk* MixerOutput::ChunkFor(const AudioClipPtr& clip) {
    if (auto it = converted_.find(clip.get()); it != converted_.end())
        return it->second.chunk.get();
    Converted c;
    {
        std::lock_guard lock(preparedMutex_);
        if (auto it = prepared_.find(clip.get()); it != prepared_.end()) {
            c = std::move(it->second);
            prepared_.erase(it);
        }
    }
    // No clip here means that nothing was prepared.
    if (!c.clip) {
        auto pcm = Convert(*clip);
        if (!pcm) return nullptr;
        c.clip = clip;
        c.pcm = std::move(*pcm);
    }
    // The chunk points into pcm without copying it. Moving c into the map keeps the vector's
    // buffer, so the pointer stays valid.
    c.chunk.reset(Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size())));
    if (!c.chunk) return nullptr;
    return converted_.emplace(clip.get(), std::move(c)).first->second.chunk.get();
}

int MixerOutput::FreeChannel() {
    for (size_t i = 0; i < mixerChannels_.size(); ++i)
        if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    // Doubles up to the limit: with all 32 busy it asks for 64 and returns channel 32, the first
    // new one.
    if (mixerChannels_.size() < kMaxChannels) {
        const size_t first = mixerChannels_.size();
        mixerChannels_.resize(static_cast<size_t>(
            Mix_AllocateChannels(static_cast<int>(std::min<size_t>(kMaxChannels, first * 2)))));
        if (mixerChannels_.size() > first) return static_cast<int>(first);
    }
    // Every channel sounds: the first one-shot gives way.
    for (size_t i = 0; i < mixerChannels_.size(); ++i)
        if (!mixerChannels_[i].main) {
            Mix_HaltChannel(static_cast<int>(i));
            return static_cast<int>(i);
        }
    // Main voices are not cut off for a new sound; Start drops the new one instead.
    return -1;
}

void MixerOutput::Start(const AudioSource& source, const AudioClipPtr& clip, float volume,
                        float volumeScale, bool main, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    const int ch = FreeChannel();
    if (ch < 0) return;
    // The entry stays after the sound ends, until the channel is reused or cleared.
    mixerChannels_[static_cast<size_t>(ch)] = {source.id(), volumeScale, main};
    // Set before playing, so that the voice does not begin at the channel's earlier volume.
    Mix_Volume(ch, MixVolume(volume * volumeScale));
    Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
}

void MixerOutput::Play(const AudioSource& source, const AudioClipPtr& clip, float volume,
                       bool loop) {
    for (size_t i = 0; i < mixerChannels_.size(); ++i) {
        Channel& c = mixerChannels_[i];
        // Only the main voice is replaced; the source's one-shots play on.
        if (c.source == source.id() && c.main) {
            Mix_HaltChannel(static_cast<int>(i));
            c = {};
        }
    }
    Start(source, clip, volume, 1.0f, true, loop);
}

void MixerOutput::PlayOneShot(const AudioSource& source, const AudioClipPtr& clip, float volume,
                              float volumeScale) {
    Start(source, clip, volume, volumeScale, false, false);
}

void MixerOutput::Stop(const AudioSource& source) {
    for (size_t i = 0; i < mixerChannels_.size(); ++i) {
        Channel& c = mixerChannels_[i];
        if (c.source != source.id()) continue;
        Mix_HaltChannel(static_cast<int>(i));
        c = {};
    }
}

void MixerOutput::SetVolume(const AudioSource& source, float volume) {
    for (size_t i = 0; i < mixerChannels_.size(); ++i) {
        const Channel& c = mixerChannels_[i];
        // The stored scale keeps a voice's share: at scale 0.5, a new volume of 0.4 gives 0.2 *
        // 128, rounded to 26.
        if (c.source == source.id())
            Mix_Volume(static_cast<int>(i), MixVolume(volume * c.volumeScale));
    }
}

} // namespace engine
