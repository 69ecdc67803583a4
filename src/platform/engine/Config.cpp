/*
 * Keeps the settings as text in one process-wide map. Load checks and reads a file, Read splits it
 * into lines, and both Read and Set write through Store. The getters copy the text out through
 * Find and convert it on each call, so a malformed value warns every time it is asked for. Lookups
 * share the lock, while changes hold it alone.
 */
#include "platform/engine/Config.hpp"

#include "platform/engine/Log.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <charconv>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <system_error>

namespace engine {
namespace {

// The transparent std::less<> lets a string_view be looked up without building a string. The
// revision is atomic because it is read without the mutex.
struct Values {
    std::shared_mutex mutex;
    std::map<std::string, std::string, std::less<>> entries;
    std::atomic<unsigned> revision{0};
};

// A function-local static is built on first use, so settings can be read even while other globals
// are being initialised.
Values& GetValues() {
    static Values values;
    return values;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

std::optional<std::string> Find(std::string_view key) {
    Values& values = GetValues();
    std::shared_lock lock(values.mutex);
    const auto it = values.entries.find(key);
    if (it == values.entries.end()) return std::nullopt;
    // The copy is made while the lock is held, so the result stays valid if another thread
    // replaces the entry.
    return it->second;
}

void Store(std::string key, std::string_view value) {
    Values& values = GetValues();
    std::unique_lock lock(values.mutex);
    values.entries.insert_or_assign(std::move(key), std::string(value));
    // Counts every store, even one that writes the value already there.
    ++values.revision;
}

void WarnNotA(std::string_view key, std::string_view kind) {
    Debug::LogWarning("config: " + std::string(key) + " is not " + std::string(kind) +
                      "; using the default");
}

template <typename Number>
Number GetNumber(std::string_view key, Number defaultValue, std::string_view kind) {
    const auto text = Find(key);
    if (!text) return defaultValue;
    Number value{};
    const char* end = text->data() + text->size();
    const auto [ptr, error] = std::from_chars(text->data(), end, value);
    // The whole text must be consumed: "12px" stops at the p and gives the default, as does an
    // integer out of range. from_chars also ignores the locale and accepts no leading plus sign.
    if (error != std::errc{} || ptr != end) {
        WarnNotA(key, kind);
        return defaultValue;
    }
    return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so "on" does not match "once". The casts are
    // needed because tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

bool Config::Load(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        // A missing file is normal and stays silent; other failures, such as a folder that may not
        // be searched, are logged.
        if (error && error != std::errc::no_such_file_or_directory)
            Debug::LogError("config: cannot read " + path.string() + ": " + error.message());
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        Debug::LogError("config: " + path.string() + " is not a regular file; ignored");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("config: cannot read " + path.string());
        return false;
    }
    // One byte more than the limit is requested, which tells a file of exactly 1048576 bytes,
    // accepted, from a longer one, without reading the rest.
    std::string content(kMaxFileBytes + 1, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    // A file shorter than the buffer sets the eof and fail bits but not bad, so only a real read
    // error ends here.
    if (in.bad()) {
        Debug::LogError("config: error while reading " + path.string());
        return false;
    }
    content.resize(static_cast<std::size_t>(in.gcount()));
    if (content.size() > kMaxFileBytes) {
        Debug::LogError("config: " + path.string() + " is larger than " +
                        std::to_string(kMaxFileBytes) + " bytes; ignored");
        return false;
    }
    Read(content, path.string());
    return true;
}

void Config::Read(std::string_view content, std::string_view source) {
    const auto badLine = [&](int number, std::string_view expected) {
        Debug::LogError("config: " + std::string(source) + ":" + std::to_string(number) +
                        ": expected " + std::string(expected) + "; line skipped");
    };
    std::string section;
    int number = 0;
    while (!content.empty()) {
        ++number;
        const auto newline = content.find('\n');
        std::string_view text = content.substr(0, newline);
        // A last line without a newline takes all that is left, which ends the loop.
        content.remove_prefix(newline == std::string_view::npos ? content.size() : newline + 1);
        // Drops a UTF-8 byte order mark, which Trim would leave in place and which would become
        // part of the first key or hide a header's bracket.
        if (number == 1 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        text = Trim(text);
        if (text.empty() || text.front() == '#' || text.front() == ';') continue;
        if (text.front() == '[') {
            // A lone "[" ends in "[" and not "]", so it counts as unnamed, like "[]". After a bad
            // header the previous section stays in force.
            const auto name =
                text.back() == ']' ? Trim(text.substr(1, text.size() - 2)) : std::string_view{};
            if (name.empty())
                badLine(number, "[section]");
            else
                section = name;
            continue;
        }
        // Only the first equals sign splits the line, so "a = b=c" stores "b=c" under a.
        const auto equals = text.find('=');
        const auto key = Trim(text.substr(0, equals));
        if (equals == std::string_view::npos || key.empty()) {
            badLine(number, "key = value");
            continue;
        }
        // In section audio, "volume = 3" is stored as audio.volume. An empty value is stored too,
        // and Get then returns it instead of the default.
        Store(section.empty() ? std::string(key) : section + "." + std::string(key),
              Trim(text.substr(equals + 1)));
    }
}

std::string Config::Get(std::string_view key, std::string_view defaultValue) {
    return Find(key).value_or(std::string(defaultValue));
}

int Config::GetInt(std::string_view key, int defaultValue) {
    return GetNumber(key, defaultValue, "an integer");
}

float Config::GetFloat(std::string_view key, float defaultValue) {
    return GetNumber(key, defaultValue, "a number");
}

bool Config::GetBool(std::string_view key, bool defaultValue) {
    const auto text = Find(key);
    if (!text) return defaultValue;
    constexpr std::array<std::string_view, 4> kTrue = {"true", "yes", "on", "1"};
    constexpr std::array<std::string_view, 4> kFalse = {"false", "no", "off", "0"};
    const auto matches = [&](std::string_view word) { return EqualsIgnoringCase(*text, word); };
    if (std::any_of(kTrue.begin(), kTrue.end(), matches)) return true;
    if (std::any_of(kFalse.begin(), kFalse.end(), matches)) return false;
    WarnNotA(key, "a boolean");
    return defaultValue;
}

// The key is the full "section.key" form and is stored as given, without trimming.
void Config::Set(std::string_view key, std::string_view value) {
    Store(std::string(key), value);
}

void Config::Clear() {
    Values& values = GetValues();
    std::unique_lock lock(values.mutex);
    values.entries.clear();
    ++values.revision;
}

unsigned Config::revision() {
    return GetValues().revision;
}

} // namespace engine
