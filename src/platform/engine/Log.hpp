#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The engine's log. Lines go to stderr and to any installed sink (tests capture them).
class Debug {
  public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // Replaces the sink; an empty function restores stderr only.
    static void SetSink(std::function<void(std::string_view)> sink);
    // When false, lines reach only the sink.
    static void SetEcho(bool echo);
};

} // namespace engine
