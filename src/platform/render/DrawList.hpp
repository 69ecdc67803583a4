#pragma once

#include "platform/engine/Color.hpp"
#include "platform/render/DrawCommand.hpp"

#include <string_view>
#include <vector>

namespace engine {

// Everything one frame paints, in painting order: the world (sorted by sorting order), then
// the interface (in hierarchy order).
class DrawList {
  public:
    Color background = Color::black();

    void Clear(Color backgroundColor);
    void Add(DrawCommand command) { commands_.push_back(std::move(command)); }
    // Sorts the world commands by sorting order; equal orders keep the order they came in.
    void SortWorld();

    const std::vector<DrawCommand>& commands() const { return commands_; }
    // The commands drawn for the object with this name, in painting order.
    std::vector<const DrawCommand*> ByObject(std::string_view name) const;

  private:
    std::vector<DrawCommand> commands_;
};

} // namespace engine
