#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The configuration file quillfang.ini: "[section]" headers, "key = value" lines and whole-line
// "#" or ";" comments, surrounding whitespace trimmed. A key reads as "section.key" (a key
// before any section as plain "key"). Values are never logged: some are secrets.
class Config {
  public:
    // The largest file Load reads.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    // Reads the file over the current values (a later value of a key wins). A missing file
    // leaves the defaults standing and returns false, as does (with an error logged) one that
    // is not a regular file or is larger than kMaxFileBytes; a bad line is logged by number
    // and skipped.
    static bool Load(const std::filesystem::path& path);
    // The same for text already read; source names it in the messages.
    static void Read(std::string_view content, std::string_view source);

    static std::string Get(std::string_view key, std::string_view defaultValue);
    // The value as a decimal integer, a float or a boolean (true/false, yes/no, on/off, 1/0);
    // a missing key gives the default silently, a value of another form with a warning.
    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static bool GetBool(std::string_view key, bool defaultValue);

    static void Set(std::string_view key, std::string_view value);
    static void Clear();
    // Changes whenever a value is set or cleared, so readers can tell when to look again.
    static unsigned revision();
};

} // namespace engine
