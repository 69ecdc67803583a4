#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// An IPv4 address in host byte order.
struct Ipv4Address {
    std::uint32_t value = 0;

    static constexpr Ipv4Address Loopback() { return {0x7F000001u}; }
    // Dotted-quad text ("127.0.0.1"); nullopt for anything else.
    static std::optional<Ipv4Address> Parse(std::string_view text);
    std::string ToString() const;

    friend bool operator==(Ipv4Address, Ipv4Address) = default;
};

} // namespace engine
