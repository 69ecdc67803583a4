/*
 * Turns each audio request into an event appended to one list, stamped with unscaled time, so
 * tests can ask what was started, by whom and when.
 */
#include "platform/audio/RecordingOutput.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"

namespace engine {

void RecordingOutput::Record(AudioEvent::Kind kind, const AudioSource& source,
                             const AudioClip* clip, float volume, bool loop) {
    // Names are copied into the event, so it outlives the source and clip. A null clip is stored
    // as an empty name.
    events_.push_back({kind, source.id(), source.gameObject().name, clip ? clip->name() : "",
                       volume, loop, Time::unscaledTimeAsDouble()});
}

void RecordingOutput::Play(const AudioSource& source, const AudioClipPtr& clip, float volume,
                           bool loop) {
    Record(AudioEvent::Kind::Play, source, clip.get(), volume, loop);
}

void RecordingOutput::PlayOneShot(const AudioSource& source, const AudioClipPtr& clip, float volume,
                                  float volumeScale) {
    // Stores the product: volume 0.5 at scale 0.6 is recorded as 0.3.
    Record(AudioEvent::Kind::OneShot, source, clip.get(), volume * volumeScale, false);
}

void RecordingOutput::Stop(const AudioSource& source) {
    Record(AudioEvent::Kind::Stop, source, nullptr, 0.0f, false);
}

void RecordingOutput::SetVolume(const AudioSource& source, float volume) {
    Record(AudioEvent::Kind::Volume, source, nullptr, volume, false);
}

// Objects sharing a name are merged here; sourceId tells them apart. Repeated clips stay repeated.
std::vector<std::string> RecordingOutput::ClipsStartedBy(std::string_view sourceName) const {
    std::vector<std::string> out;
    for (const auto& e : events_)
        if ((e.kind == AudioEvent::Kind::Play || e.kind == AudioEvent::Kind::OneShot) &&
            e.source == sourceName)
            out.push_back(e.clip);
    return out;
}

} // namespace engine
