/*
 * Tracks what a source is playing by end times on the unscaled clock and passes requests on to the
 * current module's output, if there is one. isPlaying looks only at those times, never at the
 * output, so both must be updated together in Play, PlayOneShot and Stop.
 */
#include "platform/audio/AudioSource.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioOutput.hpp"
#include "platform/engine/Time.hpp"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextSourceId{1};

AudioOutput* Output() {
    Audio* audio = Audio::Current();
    return audio ? &audio->output() : nullptr;
}
} // namespace

AudioSource::AudioSource() : id_(g_nextSourceId++) {}

double AudioSource::Now() {
    return Time::unscaledTimeAsDouble();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioOutput* out = Output()) out->SetVolume(*this, volume_);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip) return;
    mainPlaying_ = true;
    // Copied, because loop is public and may change while this voice sounds; a change counts from
    // the next Play.
    mainLoops_ = loop;
    // A 2 s clip started at 10 s ends at 12 s, and at exactly 12 it no longer counts as playing.
    mainEnd_ = Now() + clip->length();
    if (AudioOutput* out = Output()) out->Play(*this, clip, volume_, loop);
}

void AudioSource::Stop() {
    // Must be read before the state is cleared, or the output would not be told to stop.
    const bool wasPlaying = isPlaying();
    mainPlaying_ = false;
    oneShotEnds_.clear();
    if (!wasPlaying) return;
    if (AudioOutput* out = Output()) out->Stop(*this);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !oneShot) return;
    const double now = Now();
    // Dropping finished entries here keeps the list from growing with every shot.
    std::erase_if(oneShotEnds_, [now](double end) { return end <= now; });
    oneShotEnds_.push_back(now + oneShot->length());
    if (AudioOutput* out = Output())
        out->PlayOneShot(*this, oneShot, volume_, std::max(0.0f, volumeScale));
}

bool AudioSource::isPlaying() const {
    const double now = Now();
    if (mainPlaying_ && (mainLoops_ || now < mainEnd_)) return true;
    return std::any_of(oneShotEnds_.begin(), oneShotEnds_.end(),
                       [now](double end) { return now < end; });
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine
