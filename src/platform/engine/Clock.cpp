#include "platform/engine/Clock.hpp"

#include <algorithm>

namespace engine {

double WallClock::NextDelta() {
    const auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 1.0 / 60.0;
    }
    const double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // A long stall (a dragged window, a debugger) counts as a third of a second at most.
    return std::clamp(dt, 0.0, 1.0 / 3.0);
}

} // namespace engine
