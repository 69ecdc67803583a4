/*
 * Starts a command for a drawable; overlay stays false, so it sorts with the world.
 */
#include "platform/render/Drawable.hpp"

namespace engine {

DrawCommand Drawable::NewCommand(DrawSource source, Color color) const {
    DrawCommand cmd;
    cmd.source = source;
    cmd.object = name();
    cmd.sortingOrder = sortingOrder;
    cmd.color = color;
    return cmd;
}

} // namespace engine
