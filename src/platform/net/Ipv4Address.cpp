#include "platform/net/Ipv4Address.hpp"

#include <arpa/inet.h>

namespace engine {

std::optional<Ipv4Address> Ipv4Address::Parse(std::string_view text) {
    // inet_pton needs a terminated string, which a view does not promise.
    const std::string copy(text);
    in_addr address{};
    if (inet_pton(AF_INET, copy.c_str(), &address) != 1) return std::nullopt;
    return Ipv4Address{ntohl(address.s_addr)};
}

std::string Ipv4Address::ToString() const {
    in_addr address{};
    address.s_addr = htonl(value);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

} // namespace engine
