#pragma once

#include "platform/audio/AudioClip.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

// Every sound effect and music clip of the game, made by the synthesiser and looked up by
// name. The clips' samples are drawn on first use, or all at once by DrawAll; nothing is
// read from or written to disk.
class SoundLibrary {
  public:
    SoundLibrary();
    // The process's library, made on first use and kept for the process.
    static const SoundLibrary& Shared();

    // The clip of that name, or nullptr.
    AudioClipPtr clip(std::string_view name) const;
    const std::vector<AudioClipPtr>& clips() const { return clips_; }
    // Draws every clip's samples now, in parallel, handing each to then once drawn (on the
    // thread that drew it); returns when all are done.
    void DrawAll(const std::function<void(const AudioClipPtr&)>& then = {}) const;

  private:
    std::vector<AudioClipPtr> clips_;
};

} // namespace engine
