#pragma once

#include "core/SingletonBehaviour.hpp"
#include "core/StoredTime.hpp"
#include "platform/engine/Routine.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The current time from a public time server (one SNTP exchange over UDP and IPv4), so that
// daily rewards do not follow the device clock. The exchange runs on a thread of its own;
// the asking flow waits for it as a routine. Lives with its scene.
class TimeManager : public SingletonBehaviour<TimeManager> {
  public:
    using DateTime = StoredTime::LocalTime;

    // "No time could be had": 0001-01-01 00:00:00.
    static constexpr DateTime MinimumDate() {
        return DateTime{std::chrono::local_days{std::chrono::year{1} / std::chrono::January / 1}};
    }

    // quillfang.ini: time.server (pool.ntp.org), time.port (123; outside 1-65535 it stays 123),
    // time.lookup_timeout_ms and time.receive_timeout_ms (2000 each, at least 50).
    struct Server {
        std::string host;
        std::uint16_t port = 123;
        std::chrono::milliseconds lookupTimeout{2000};
        std::chrono::milliseconds receiveTimeout{2000};
    };
    static Server ConfiguredServer();

    // One exchange's outcome: milliseconds since 1900-01-01 UTC, or -1. failure tells why it
    // failed; it stays empty when the name lookup ran out of time.
    struct Answer {
        double milliseconds = -1.0;
        std::string failure;
    };
    // Blocks for up to the two time-outs (and the exchange): never on the main thread.
    static Answer QueryServer(const Server& server);
    // The transmit time of a reply, in milliseconds since 1900-01-01 UTC: only for a reply of
    // at least 48 bytes, from a server (mode 4), synchronised (leap indicator not 3, stratum
    // 1-15), with a transmit time. Seconds with the top bit clear belong to the era that began in
    // 2036.
    static std::optional<double> ReadTransmitTime(std::span<const std::uint8_t> reply,
                                                  std::string& failure);
    // The device's local time of that instant, truncated to the millisecond.
    static DateTime ToLocalDateTime(double millisecondsSince1900);

    // For routines: `co_await TimeManager::GetOnlineDateTime(now);` sets now to the network
    // time as local time, or to MinimumDate() when none was had (then a failed exchange is
    // logged).
    static engine::Routine GetOnlineDateTime(DateTime& out);
};
