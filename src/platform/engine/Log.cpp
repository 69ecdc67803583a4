/*
 * Formats each message with its severity prefix and sends it to stderr and the sink under one
 * mutex, so lines from several threads do not interleave and the sink cannot be swapped mid-line.
 */
#include "platform/engine/Log.hpp"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::function<void(std::string_view)> sink;
    bool echo = true;
};
LogState& State() {
    static LogState state;
    return state;
}
void Write(std::string_view prefix, std::string_view message) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::string line(prefix);
    line += message;
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
    // The sink runs with the non-recursive mutex held, so it must not call back into Debug.
    if (s.sink) s.sink(line);
}
} // namespace

void Debug::Log(std::string_view message) {
    Write("", message);
}
void Debug::LogWarning(std::string_view message) {
    Write("warning: ", message);
}
void Debug::LogError(std::string_view message) {
    Write("error: ", message);
}
void Debug::SetSink(std::function<void(std::string_view)> sink) {
    std::lock_guard lock(State().mutex);
    State().sink = std::move(sink);
}
void Debug::SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

} // namespace engine
