#pragma once

namespace engine {

// The stand-ins of the outside services and the web transfers, as modules of the current
// runtime. Each is otherwise added on its first use; installing them all at a quiet moment
// (between frames, or while a scene is being built) keeps that first use from falling
// inside another module's hook, such as a button handled by the interface module.
class OutsideServices {
  public:
    // Adds whichever are missing; safe to call more than once.
    static void Install();
};

} // namespace engine
