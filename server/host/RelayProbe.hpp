#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace relay {

// Whether a relay answers at host:port: an ENet connection and its welcome within the time.
bool Probe(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout);

} // namespace relay
