/*
 * Asks a time server for the current time and hands it to a waiting routine as local time.
 * GetOnlineDateTime reads the configuration, runs QueryServer on a background task and resumes
 * when its Answer is ready. QueryServer looks up the host, exchanges one packet and lets
 * ReadTransmitTime check and decode the reply. Failures travel as data, a negative time with an
 * optional reason, and become MinimumDate at the end.
 */
#include "core/TimeManager.hpp"

#include "platform/engine/Config.hpp"
#include "platform/engine/Log.hpp"
#include "platform/net/BackgroundTask.hpp"
#include "platform/net/Dns.hpp"
#include "platform/net/UdpSocket.hpp"

#include <array>
#include <cmath>

namespace {

constexpr std::size_t kPacketSize = 48;
constexpr std::uint8_t kClientRequest = 0x1B; // leap indicator 0, version 3, mode 3 (client)
constexpr std::uint8_t kServerMode = 4;
constexpr int kLeapUnsynchronised = 3;
constexpr std::uint8_t kUnsynchronisedStratum = 16;
constexpr int kDefaultPort = 123;
constexpr int kDefaultTimeoutMs = 2000;
// A time-out of 0 would wait forever on the socket.
constexpr int kMinimumTimeoutMs = 50;
constexpr std::size_t kTransmitSeconds = 40;
constexpr std::size_t kTransmitFraction = 44;
constexpr double kEraSeconds = 4294967296.0;   // 2^32
constexpr double kFractionUnit = 4294967296.0; // 2^-32 s per unit
// From 1900 to 1970 there are 25567 days, 17 of them leap days; times 86400 s that is 2208988800
// s.
constexpr std::int64_t kUnixEpochSince1900Ms = 2208988800000;
// Room for the optional fields that may follow the 48 bytes.
constexpr std::size_t kReceiveSize = 128;

// Joins four bytes, highest first: 00 00 01 02 gives 258. The casts come before the shifts because
// a byte would otherwise be promoted to signed int. The caller must make sure that offset + 3 lies
// inside the span.
std::uint32_t ReadBigEndian(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) << 24 |
           static_cast<std::uint32_t>(bytes[offset + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 3]);
}

} // namespace

TimeManager::Server TimeManager::ConfiguredServer() {
    Server server;
    server.host = engine::Config::Get("time.server", "pool.ntp.org");
    const int port = engine::Config::GetInt("time.port", kDefaultPort);
    if (port < 1 || port > 65535) {
        engine::Debug::LogWarning("config: time.port is not a port (1-65535); using " +
                                  std::to_string(kDefaultPort));
    } else {
        server.port = static_cast<std::uint16_t>(port);
    }
    // Too small a value is raised to the minimum, not replaced by the default: 10 becomes 50 ms.
    const auto timeout = [](std::string_view key) {
        const int ms = engine::Config::GetInt(key, kDefaultTimeoutMs);
        if (ms >= kMinimumTimeoutMs) return std::chrono::milliseconds(ms);
        engine::Debug::LogWarning("config: " + std::string(key) + " is below " +
                                  std::to_string(kMinimumTimeoutMs) + "; using that");
        return std::chrono::milliseconds(kMinimumTimeoutMs);
    };
    server.lookupTimeout = timeout("time.lookup_timeout_ms");
    server.receiveTimeout = timeout("time.receive_timeout_ms");
    return server;
}

std::optional<double> TimeManager::ReadTransmitTime(std::span<const std::uint8_t> reply,
                                                    std::string& failure) {
    // Must come first: the checks below index the header, and the transmit fraction ends exactly
    // at byte 48.
    if (reply.size() < kPacketSize) {
        failure = "reply too short (" + std::to_string(reply.size()) + " bytes)";
        return std::nullopt;
    }
    // The first byte packs leap indicator (2 bits), version (3) and mode (3). For example, 0x1C is
    // leap 0, version 3, mode 4 and passes.
    if ((reply[0] & 0x07) != kServerMode) {
        failure = "reply not in server mode";
        return std::nullopt;
    }
    if ((reply[0] >> 6) == kLeapUnsynchronised) {
        failure = "server not synchronised (leap indicator 3)";
        return std::nullopt;
    }
    // Stratum 0 marks a reply that carries a refusal or status code instead of usable time.
    if (reply[1] == 0 || reply[1] >= kUnsynchronisedStratum) {
        failure = "server not synchronised (stratum " + std::to_string(reply[1]) + ")";
        return std::nullopt;
    }
    const std::uint32_t seconds = ReadBigEndian(reply, kTransmitSeconds);
    const std::uint32_t fraction = ReadBigEndian(reply, kTransmitFraction);
    if (seconds == 0 && fraction == 0) {
        failure = "reply without a transmit time";
        return std::nullopt;
    }
    double wholeSeconds = static_cast<double>(seconds);
    // The 32-bit seconds wrap in 2036. A value of 1 is therefore read as 4294967297 s, which also
    // means that times before 1968 cannot be expressed.
    if ((seconds & 0x80000000u) == 0) wholeSeconds += kEraSeconds;
    // The fraction counts units of 2^-32 s, so 0x80000000 adds 500 ms.
    return static_cast<double>(fraction) * 1000.0 / kFractionUnit + wholeSeconds * 1000.0;
}

TimeManager::DateTime TimeManager::ToLocalDateTime(double millisecondsSince1900) {
    const auto unixMs =
        static_cast<std::int64_t>(std::trunc(millisecondsSince1900)) - kUnixEpochSince1900Ms;
    return StoredTime::ToLocalTime(
        std::chrono::system_clock::time_point(std::chrono::milliseconds(unixMs)));
}

TimeManager::Answer TimeManager::QueryServer(const Server& server) {
    Answer answer;
    const engine::Dns::Result lookup = engine::Dns::ResolveIPv4(server.host, server.lookupTimeout);
    // Leaves milliseconds at -1 and failure empty, so the caller logs nothing for this case.
    if (lookup.status == engine::Dns::Result::Status::TimedOut) return answer;
    if (lookup.status != engine::Dns::Result::Status::Ok) {
        answer.failure = "name lookup failed: " + lookup.error;
        return answer;
    }
    std::array<std::uint8_t, kReceiveSize> buffer{};
    buffer[0] = kClientRequest;
    engine::UdpSocket socket;
    // The steps run left to right and stop at the first that fails. The time-out has to be set
    // before Receive, which would otherwise have no limit on its wait.
    if (!socket.isOpen() || !socket.Connect(lookup.addresses.front(), server.port) ||
        !socket.SetReceiveTimeout(server.receiveTimeout) ||
        socket.Send(std::span(buffer).first(kPacketSize)) < 0) {
        answer.failure = socket.error();
        return answer;
    }
    // The buffer also held the request, so its bytes are cleared before the reply arrives.
    buffer.fill(0);
    const std::ptrdiff_t received = socket.Receive(buffer);
    if (received < 0) {
        answer.failure = socket.error();
        return answer;
    }
    // Cut to the bytes that came in, so the length check in ReadTransmitTime sees the reply's size
    // and not the buffer's 128.
    const auto reply =
        std::span<const std::uint8_t>(buffer).first(static_cast<std::size_t>(received));
    if (const auto ms = ReadTransmitTime(reply, answer.failure)) answer.milliseconds = *ms;
    return answer;
}

// The result is written through out after a suspension, so the caller's variable must live until
// the routine has finished.
engine::Routine TimeManager::GetOnlineDateTime(DateTime& out) {
    const Server server = ConfiguredServer();
    // The lambda copies server because it runs on another thread. The second function turns an
    // error message into an Answer, so both outcomes are handled alike below.
    auto task = engine::BackgroundTask<Answer>::Run([server] { return QueryServer(server); },
                                                    [](std::string_view what) {
                                                        Answer failed;
                                                        failed.failure = std::string(what);
                                                        return failed;
                                                    });
    co_await task->Wait();
    const Answer& answer = task->result();
    if (!answer.failure.empty())
        engine::Debug::Log("Could not get NTP time from " + server.host + " =/\n" + answer.failure);
    out = answer.milliseconds <= 0.0 ? MinimumDate() : ToLocalDateTime(answer.milliseconds);
}
