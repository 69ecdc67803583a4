/*
 * Holds a frame's commands and puts them in painting order. Clear starts the frame, Add fills it
 * and SortWorld runs once the commands are in.
 */
#include "platform/render/DrawList.hpp"

#include <algorithm>

namespace engine {

void DrawList::Clear(Color backgroundColor) {
    background = backgroundColor;
    commands_.clear();
}

void DrawList::SortWorld() {
    // Moves the interface behind the world first, so that the sort below can stop at end and leave
    // the interface order alone.
    const auto end = std::stable_partition(commands_.begin(), commands_.end(),
                                           [](const DrawCommand& c) { return !c.overlay; });
    std::stable_sort(commands_.begin(), end, [](const DrawCommand& a, const DrawCommand& b) {
        return a.sortingOrder < b.sortingOrder;
    });
}

// The pointers are no longer reliable after the next Clear, Add or SortWorld.
std::vector<const DrawCommand*> DrawList::ByObject(std::string_view name) const {
    std::vector<const DrawCommand*> out;
    for (const auto& c : commands_)
        if (c.object == name) out.push_back(&c);
    return out;
}

} // namespace engine
