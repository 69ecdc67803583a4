/*
 * Builds one JSON object per event and passes it to a shared helper, which adds the UTC time,
 * opens the log in append mode and writes a single line.
 */
#include "platform/sdk/Analytics.hpp"

#include "platform/engine/Application.hpp"
#include "platform/engine/Log.hpp"
#include "platform/sdk/UtcText.hpp"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

void Append(nlohmann::json line) {
    line["time"] = UtcText(std::chrono::system_clock::now());
    std::ofstream out(Analytics::LogFile(), std::ios::binary | std::ios::app);
    // The indent of -1 keeps the object on one line. Invalid UTF-8 in a name is replaced, where
    // the library's default handler would throw.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) Debug::LogWarning("analytics: cannot write the event log");
}

} // namespace

std::filesystem::path Analytics::LogFile() {
    return std::filesystem::path(Application::persistentDataPath()) / "analytics.jsonl";
}

void Analytics::LogEvent(std::string_view name) {
    Append({{"event", name}});
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) {
    Append({{"event", name}, {"params", {{parameter, value}}}});
}

} // namespace engine
