#pragma once

#include "platform/render/Sprite.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The frames of an animation, by index or by name.
class SpriteSheet {
  public:
    SpriteSheet() = default;

    // One picture cut into columns x rows equal frames, read left to right and top to bottom;
    // count limits the frames taken (the last row may be partly empty). Frame i is named
    // "<sprite>_<i>". A missing picture gives an empty sheet.
    static SpriteSheet Grid(std::string_view sprite, int columns, int rows, int count = -1);
    // Separate sprites, each a frame named as its sprite; missing ones are left out.
    static SpriteSheet Sequence(const std::vector<std::string>& sprites);

    int frameCount() const { return static_cast<int>(frames_.size()); }
    bool empty() const { return frames_.empty(); }
    // The frame at index modulo the frame count (negative indices count from the end);
    // nullptr for an empty sheet.
    std::shared_ptr<const Sprite> frame(int index) const;
    // The frame with this name, or nullptr.
    std::shared_ptr<const Sprite> frame(std::string_view name) const;

  private:
    std::vector<std::shared_ptr<const Sprite>> frames_;
};

} // namespace engine
