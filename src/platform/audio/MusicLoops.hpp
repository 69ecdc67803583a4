#pragma once

#include "platform/audio/AudioClip.hpp"

#include <string_view>
#include <vector>

namespace engine {

// The game's background music: short looping pieces drawn by the synthesiser, one recipe
// per clip name. Each clip repeats seamlessly.
class MusicLoops {
  public:
    static constexpr int kFrequency = 32000;

    static std::vector<std::string_view> Names();
    // The clip of that name, drawn on first use of its samples; nullptr for an unknown name.
    static AudioClipPtr Make(std::string_view name);
};

} // namespace engine
