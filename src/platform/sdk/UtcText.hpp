#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// ISO 8601 UTC text to the millisecond: "2024-01-01T10:00:00.000Z".
std::string UtcText(std::chrono::system_clock::time_point instant);
// The text UtcText writes; nullopt for anything else.
std::optional<std::chrono::system_clock::time_point> ParseUtcText(std::string_view text);

} // namespace engine
