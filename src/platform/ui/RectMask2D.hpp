#pragma once

#include "platform/engine/Component.hpp"

namespace engine {

// Clips everything below the object to its rectangle (on screen, axis-aligned), for drawing
// and for the pointer.
class RectMask2D : public Component {};

} // namespace engine
