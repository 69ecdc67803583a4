#pragma once

#include "support/Harness.hpp"

#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

// Runs frames until done() holds or `limit` of wall time passes (for work on other threads
// or sockets, which the virtual clock does not wait for). Whether done() came true. The
// limit is generous: sanitizer builds on a busy machine step slowly.
inline bool StepUntil(Harness& h, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        h.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace testing_support
