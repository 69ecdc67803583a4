/*
 * Builds the whole clip list once in the constructor and only reads it afterwards. A lookup walks
 * the list in order, so the first clip of a name wins, and DrawAll starts one asynchronous task
 * per clip.
 */
#include "platform/audio/SoundLibrary.hpp"

#include "platform/audio/MusicLoops.hpp"
#include "platform/audio/SoundEffects.hpp"

#include <future>

namespace engine {

SoundLibrary::SoundLibrary() {
    // The long music pieces first, so that drawing them is not left for last.
    for (const auto name : MusicLoops::Names())
        clips_.push_back(MusicLoops::Make(name));
    for (const auto name : SoundEffects::Names())
        clips_.push_back(SoundEffects::Make(name));
}

const SoundLibrary& SoundLibrary::Shared() {
    static const SoundLibrary library;
    return library;
}

AudioClipPtr SoundLibrary::clip(std::string_view name) const {
    for (const auto& c : clips_)
        if (c->name() == name) return c;
    return nullptr;
}

void SoundLibrary::DrawAll(const std::function<void(const AudioClipPtr&)>& then) const {
    // The tasks hold references into clips_ and to then, so this call must outlast them; get()
    // waits for each and passes on its exception.
    std::vector<std::future<void>> jobs;
    jobs.reserve(clips_.size());
    for (const auto& c : clips_)
        jobs.push_back(std::async(std::launch::async, [&c, &then] {
            c->samples();
            if (then) then(c);
        }));
    for (auto& job : jobs)
        job.get();
}

} // namespace engine
