/*
 * Picks the output that sounds go to and tracks the live modules behind Current. When a device is
 * asked for but cannot be opened, the recorder takes its place, so output_ is set either way.
 */
#include "platform/audio/Audio.hpp"

#include "platform/audio/MixerOutput.hpp"
#include "platform/audio/RecordingOutput.hpp"
#include "platform/audio/SoundLibrary.hpp"
#include "platform/engine/Log.hpp"

#include <vector>

namespace engine {
namespace {
// Live modules, oldest first.
std::vector<Audio*>& Live() {
    static std::vector<Audio*> live;
    return live;
}
} // namespace

Audio::Audio(Output output) {
    if (output == Output::Device) {
        std::string error;
        auto mixer = MixerOutput::Open(error);
        // Every clip is drawn and converted for the device in the background.
        if (MixerOutput* device = mixer.get())
            drawing_ = std::async(std::launch::async, [device] {
                SoundLibrary::Shared().DrawAll(
                    [device](const AudioClipPtr& clip) { device->Prepare(clip); });
            });
        output_ = std::move(mixer);
        if (!output_) Debug::LogWarning("no sound device (" + error + "): sounds are not played");
    }
    if (!output_) {
        auto recording = std::make_unique<RecordingOutput>();
        recorder_ = recording.get();
        output_ = std::move(recording);
    }
    Live().push_back(this);
}

// drawing_ is declared after output_ and so destroyed first; a future from std::async waits for
// its task there, which keeps the device alive until the drawing ends.
Audio::~Audio() {
    // Erased by value, since modules need not end in the reverse order of their creation.
    std::erase(Live(), this);
}

Audio* Audio::Current() {
    return Live().empty() ? nullptr : Live().back();
}

} // namespace engine
