#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace relay {

// relay.conf: KEY=VALUE lines (BIND, PORT, MAX_PEERS, KEY), blank lines and # comments; the format
// of a systemd environment file, so one file serves the relay and its service.
struct RelayConfig {
    std::optional<std::string> bind;
    std::optional<std::uint16_t> port;
    std::optional<std::size_t> maxPeers;
    std::string key; // the chat key; empty: none
};

// Whether the whole text is a number of T, read into out.
template <class T> bool ParseWhole(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// The settings in a relay.conf's text; throws std::runtime_error naming the source, the line
// and the fault.
RelayConfig ParseRelayConfig(std::string_view text, const std::string& source);
// Throws as ParseRelayConfig does; a file that holds a key must be readable by its owner only.
RelayConfig ReadRelayConfig(const std::filesystem::path& file);
// The key of a key file (its first line), which only its owner may read; throws otherwise.
std::string ReadKeyFile(const std::filesystem::path& file);

} // namespace relay
