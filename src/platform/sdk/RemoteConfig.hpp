#pragma once

#include "platform/engine/Module.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The remote-configuration client. Values are texts by key in three layers: the defaults
// the game registers, the last fetched document (not yet in force) and the active values
// (the fetched ones once activated). A key the active layer lacks reads its default; a key
// neither has reads the empty value (false, 0, "").
//
// The server is plain HTTP or HTTPS: GET of the address in "remote_config.url" returns a
// JSON object of keys and values (numbers, booleans or strings), either at the top or under
// "entries". An answer 429 throttles fetches for "remote_config.throttle_seconds" (60). A fetch
// gives up after "remote_config.timeout_seconds" (10, at least 1) and on an answer larger
// than "remote_config.max_bytes" (1 MiB).
//
// The dependency check and the fetch run on worker threads; their completions run on the
// main thread at the start of a later frame (BeginFrame), so the game's fields are written
// there only. A completion is dropped when the runtime ends first.
class RemoteConfig final : public Module {
  public:
    enum class LogLevel { Verbose, Debug, Info, Warning, Error, Assert };
    enum class DependencyStatus {
        Available,
        UnavailableMissing,
        UnavailableInvalid,
        UnavailableOther
    };
    enum class TaskStatus { Completed, Faulted, Canceled };
    enum class LastFetchStatus { Success, Failure, Pending };
    enum class FetchFailureReason { Invalid, Throttled, Error };
    enum class ValueSource { Static, Default, Remote };

    struct Value {
        std::string text;
        ValueSource source = ValueSource::Static;
        // "true", "1", "yes", "on" (any case) are true; anything else false.
        bool BooleanValue() const;
        // The decimal integer text (a whole-number double too); anything else 0.
        std::int64_t LongValue() const;
        double DoubleValue() const;
    };

    struct Info {
        LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
        FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
        std::chrono::system_clock::time_point fetchTime{};        // last successful fetch
        std::chrono::system_clock::time_point throttledEndTime{}; // Throttled: when it lifts
    };

    static RemoteConfig& Get();
    static std::string_view DependencyStatusName(DependencyStatus status);

    void SetLogLevel(LogLevel level) { logLevel_ = level; }

    // Whether the client can work: an address is configured and is http or https.
    void CheckDependencies(std::function<void(DependencyStatus)> done);
    // Registers the defaults (replacing earlier ones).
    void SetDefaults(std::map<std::string, std::string, std::less<>> defaults);
    // Fetches the document unless the last successful fetch is younger than cacheExpiration.
    // A fetch started while another runs ends the earlier one as Canceled.
    void Fetch(std::chrono::seconds cacheExpiration, std::function<void(TaskStatus)> done);
    // Puts the fetched values in force; done(true) when anything was there to activate.
    void Activate(std::function<void(bool)> done = {});

    Value GetValue(std::string_view key) const;
    // The values of an answer's body: the JSON object's (or its "entries" object's) numbers,
    // booleans and strings as texts; nullopt when the body is not such an object.
    static std::optional<std::map<std::string, std::string, std::less<>>>
    ReadDocument(std::string_view text);
    const Info& info() const { return info_; }

    ~RemoteConfig() override;
    void BeginFrame() override;

  private:
    struct Pending;
    struct FetchOutcome;
    void Log(LogLevel level, std::string_view message) const;
    static FetchOutcome FetchDocument(const std::string& url, double timeoutSeconds,
                                      std::size_t maxBytes);
    void Apply(const FetchOutcome& outcome, const std::function<void(TaskStatus)>& done);

    LogLevel logLevel_ = LogLevel::Info;
    std::map<std::string, std::string, std::less<>> defaults_;
    std::map<std::string, std::string, std::less<>> fetched_;
    std::map<std::string, std::string, std::less<>> active_;
    bool fetchedWaiting_ = false;
    Info info_;
    int fetchGeneration_ = 0;
    std::vector<std::unique_ptr<Pending>> pending_;
};

} // namespace engine
