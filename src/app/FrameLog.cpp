/*
 * Measures each frame on two clocks, wall time and the calling thread's processor time, and writes
 * both as one line. Begin stores the two start times and End subtracts them, so each End needs a
 * Begin before it on the same thread.
 */
#include "app/FrameLog.hpp"

#include <array>
#include <cstdio>
#include <stdexcept>

namespace {
std::timespec ThreadTime() {
    std::timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t;
}
double Milliseconds(const std::timespec& from, const std::timespec& to) {
    // The nanosecond part may be negative: from 1.9 s to 2.1 s gives 1000 - 800 = 200 ms.
    return static_cast<double>(to.tv_sec - from.tv_sec) * 1e3 +
           static_cast<double>(to.tv_nsec - from.tv_nsec) * 1e-6;
}
} // namespace

FrameLog::FrameLog(const std::filesystem::path& file) : out_(file, std::ios::trunc) {
    if (!out_) throw std::runtime_error("cannot write the frame log " + file.string());
}

void FrameLog::Begin() {
    wallBegin_ = std::chrono::steady_clock::now();
    threadBegin_ = ThreadTime();
}

void FrameLog::End(int frame, std::string_view scene) {
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallBegin_)
            .count();
    const double thread = Milliseconds(threadBegin_, ThreadTime());
    std::array<char, 64> numbers{};
    std::snprintf(numbers.data(), numbers.size(), " %.3f %.3f\n", wall, thread);
    // An empty scene name becomes "-" so the line keeps its four fields.
    out_ << frame << ' ' << (scene.empty() ? std::string_view("-") : scene) << numbers.data();
}
