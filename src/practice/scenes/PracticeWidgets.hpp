#pragma once

#include "core/ui/ScreenWidgets.hpp"

#include <string>
#include <string_view>

namespace engine {
class Image;
class Slider;
} // namespace engine

// The range's and the tutorial's screens use the overlay's look of the shared kit, over a
// battlefield backdrop; these are the few pieces the kit does not have.
class PracticeWidgets : public OverlayWidgets {
  public:
    // The kit's camera and canvas, with the battlefield picture as the backdrop.
    static engine::GameObject& Field(std::string_view backdrop);
    // A picture that lets presses through.
    static engine::Image& Picture(engine::Transform& parent, std::string name,
                                  std::string_view sprite, engine::Vector2 position,
                                  engine::Vector2 size, engine::Vector2 anchor = kCentre);
    // A bar that shows a value (0 to 100) and takes no input.
    static engine::Slider& Bar(engine::Transform& parent, std::string name, engine::Vector2 size,
                               engine::Color fill);
};
