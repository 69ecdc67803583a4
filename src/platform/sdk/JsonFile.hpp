#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

// The JSON object in the file: an empty object when there is no file, nullopt when the file
// holds anything but an object.
std::optional<nlohmann::json> ReadJsonObject(const std::filesystem::path& file);
// The same for text already read.
std::optional<nlohmann::json> ParseJsonObject(std::string_view text);
// Writes the object, indented, to a temporary file beside the file, flushes it to the disk and
// renames it over the file, so the file holds the old text or the new one, never a part.
// False, with the failing step logged and the old file left as it was, when any step fails.
bool WriteJsonObject(const std::filesystem::path& file, const nlohmann::json& object);

} // namespace engine
