/*
 * Fetches a JSON document of settings over HTTP and serves its values by key. Values pass through
 * two stages: a successful Fetch fills fetched_, and only Activate copies that into active_, which
 * GetValue reads before falling back to defaults_. Until Activate runs, a finished fetch changes
 * no visible value. Slow work runs in a BackgroundTask, and each callback waits in pending_ until
 * BeginFrame finds it ready, so callbacks do not run inside the call that takes them.
 */
#include "platform/sdk/RemoteConfig.hpp"

#include "platform/engine/Config.hpp"
#include "platform/engine/Log.hpp"
#include "platform/net/BackgroundTask.hpp"
#include "platform/net/FindOrAddModule.hpp"
#include "platform/net/WebRequest.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <curl/curl.h>
#include <nlohmann/json.hpp>

namespace engine {

// One waiting answer. BeginFrame polls ready once a frame; when it returns true, finish runs once
// and the entry is dropped.
struct RemoteConfig::Pending {
    std::function<bool()> ready;
    std::function<void()> finish;
};

// What a fetch task hands back to Apply. The kind starts as Failed, so an early exit has to fill
// in only the error; entries are set only with Ok.
struct RemoteConfig::FetchOutcome {
    enum class Kind { Ok, Throttled, Failed } kind = Kind::Failed;
    std::map<std::string, std::string, std::less<>> entries;
    std::string error;
};

namespace {

constexpr double kFetchTimeoutSeconds = 10.0;
// A time-out of 0 would let a silent server hold the fetch forever.
constexpr double kMinimumTimeoutSeconds = 1.0;
// 1 << 20 is 1,048,576 bytes, or 1 MiB.
constexpr int kDefaultMaxBytes = 1 << 20;
constexpr int kDefaultThrottleSeconds = 60;
constexpr long kTooManyRequests = 429;

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // The cast is needed because tolower is undefined for negative char values.
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// Asks the libcurl in use whether it was built with TLS, which is a choice made per build.
bool HttpsSupported() {
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    return info && (info->features & CURL_VERSION_SSL);
}

RemoteConfig::DependencyStatus CheckAddress(const std::string& url) {
    using Status = RemoteConfig::DependencyStatus;
    if (url.empty()) return Status::UnavailableMissing;
    if (StartsWith(url, "https://"))
        return HttpsSupported() ? Status::Available : Status::UnavailableOther;
    if (StartsWith(url, "http://")) return Status::Available;
    return Status::UnavailableInvalid;
}

// Strings lose their JSON quotes, so the value abc is stored as those three letters; numbers keep
// their JSON spelling, e.g. 1.5.
std::string ValueText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    return value.dump();
}

} // namespace

bool RemoteConfig::Value::BooleanValue() const {
    // Equal length plus a matching prefix makes this a comparison of whole words that ignores
    // case: "TRUE" and "On" are true, while "yes please", "2" and an empty text are false.
    for (std::string_view word : {"true", "1", "yes", "on"})
        if (text.size() == word.size() && StartsWith(text, word)) return true;
    return false;
}

std::int64_t RemoteConfig::Value::LongValue() const {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // The whole text must be used up, so "12px" is not taken as 12.
    if (auto [ptr, ec] = std::from_chars(text.data(), end, value); ec == std::errc{} && ptr == end)
        return value;
    // Second try for whole numbers written another way: "1e3" gives 1000 and "5.0" gives 5, but
    // "2.5" gives 0. The limit lies just under 2^63, about 9.223e18, because casting a double
    // beyond the range of int64 is undefined.
    const double number = DoubleValue();
    if (std::trunc(number) == number && std::abs(number) < 9.2e18)
        return static_cast<std::int64_t>(number);
    return 0;
}

double RemoteConfig::Value::DoubleValue() const {
    double value = 0.0;
    const char* end = text.data() + text.size();
    // from_chars ignores the locale, so the decimal separator is a point on every system.
    if (auto [ptr, ec] = std::from_chars(text.data(), end, value); ec == std::errc{} && ptr == end)
        return value;
    return 0.0;
}

RemoteConfig::FetchOutcome
RemoteConfig::FetchDocument(const std::string& url, double timeoutSeconds, std::size_t maxBytes) {
    using Kind = FetchOutcome::Kind;
    FetchOutcome outcome;
    auto request = WebRequest::Get(url);
    request->SetTimeout(timeoutSeconds);
    request->SetMaxBytes(maxBytes);
    request->Perform();
    // Tested before the general failure check, so that a 429 ends as Throttled, which makes later
    // fetches wait, and not as a plain failure.
    if (request->responseCode() == kTooManyRequests) {
        outcome.kind = Kind::Throttled;
        outcome.error = request->error();
        return outcome;
    }
    if (!request->succeeded()) {
        outcome.error = request->error();
        return outcome;
    }
    auto entries = ReadDocument(request->text());
    if (!entries) {
        outcome.error = "the answer is not a JSON object";
        return outcome;
    }
    outcome.entries = std::move(*entries);
    outcome.kind = Kind::Ok;
    return outcome;
}

// Takes the settings either from an "entries" object or from the top level: {"entries":{"a":1}}
// and {"a":1} both give a = "1". Nested objects, arrays and nulls are left out, so GetValue falls
// back to the default for those keys. Malformed text or a document that is not an object gives
// nullopt.
std::optional<std::map<std::string, std::string, std::less<>>>
RemoteConfig::ReadDocument(std::string_view text) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    const nlohmann::json* entries = &document;
    // The order of the tests matters: contains guards the lookup, because operator[] on a const
    // object requires the key to exist.
    if (document.is_object() && document.contains("entries") && document["entries"].is_object())
        entries = &document["entries"];
    if (!entries->is_object()) return std::nullopt;
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, value] : entries->items())
        if (!value.is_object() && !value.is_array() && !value.is_null())
            values.emplace(key, ValueText(value));
    return values;
}

RemoteConfig& RemoteConfig::Get() {
    return FindOrAddModule<RemoteConfig>();
}

// Defined here, where Pending is a complete type, because destroying the unique_ptrs in pending_
// needs its definition.
RemoteConfig::~RemoteConfig() = default;

std::string_view RemoteConfig::DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableOther:
        break;
    }
    return "UnavailableOther";
}

void RemoteConfig::Log(LogLevel level, std::string_view message) const {
    // The comparisons here rely on the LogLevel values rising with severity; anything below
    // logLevel_ is dropped.
    if (level < logLevel_) return;
    const std::string line = "remote config: " + std::string(message);
    if (level >= LogLevel::Error)
        Debug::LogError(line);
    else if (level == LogLevel::Warning)
        Debug::LogWarning(line);
    else
        Debug::Log(line);
}

void RemoteConfig::CheckDependencies(std::function<void(DependencyStatus)> done) {
    // The address is read now and copied into the task, which then uses no member of this object.
    // If the task fails with an error, the answer is UnavailableOther.
    auto task = BackgroundTask<DependencyStatus>::Run(
        [url = Config::Get("remote_config.url", "")] { return CheckAddress(url); },
        [](std::string_view) { return DependencyStatus::UnavailableOther; });
    pending_.push_back(std::make_unique<Pending>(Pending{[task] { return task->isDone(); },
                                                         [task, done = std::move(done)] {
                                                             if (done) done(task->result());
                                                         }}));
}

void RemoteConfig::SetDefaults(std::map<std::string, std::string, std::less<>> defaults) {
    // Replaces the whole set; defaults from an earlier call are not merged in.
    defaults_ = std::move(defaults);
}

void RemoteConfig::Fetch(std::chrono::seconds cacheExpiration,
                         std::function<void(TaskStatus)> done) {
    const auto now = std::chrono::system_clock::now();
    // Numbers this fetch so that its completion can tell whether a newer one has started since.
    const int generation = ++fetchGeneration_;
    // Queues an answer that is already known. It is ready at once but still waits for a
    // BeginFrame, as the answer of a real fetch does.
    const auto later = [this](std::function<void()> finish) {
        pending_.push_back(
            std::make_unique<Pending>(Pending{[] { return true; }, std::move(finish)}));
    };
    // While the server's throttling lasts, no request goes out. With the default of 60 seconds, a
    // 429 at 12:00:00 makes calls fail until 12:01:00.
    if (info_.lastFetchFailureReason == FetchFailureReason::Throttled &&
        info_.lastFetchStatus == LastFetchStatus::Failure && now < info_.throttledEndTime) {
        later([done = std::move(done)] {
            if (done) done(TaskStatus::Faulted);
        });
        return;
    }
    // Recent values are good enough: with an expiration of 3600, a fetch that succeeded 10 minutes
    // ago is reported as Completed without a request. An expiration of 0 skips this and asks the
    // server again.
    if (cacheExpiration.count() > 0 && info_.lastFetchStatus == LastFetchStatus::Success &&
        now - info_.fetchTime < cacheExpiration) {
        later([done = std::move(done)] {
            if (done) done(TaskStatus::Completed);
        });
        return;
    }
    info_.lastFetchStatus = LastFetchStatus::Pending;
    // Settings are read here and copied into the task, which does not capture this. The size limit
    // is raised to at least 1 before the cast, as a negative int would turn into a huge size_t.
    auto task = BackgroundTask<FetchOutcome>::Run(
        [url = Config::Get("remote_config.url", ""),
         timeout = std::max(kMinimumTimeoutSeconds, static_cast<double>(Config::GetFloat(
                                                        "remote_config.timeout_seconds",
                                                        static_cast<float>(kFetchTimeoutSeconds)))),
         maxBytes = static_cast<std::size_t>(
             std::max(1, Config::GetInt("remote_config.max_bytes", kDefaultMaxBytes)))] {
            return FetchDocument(url, timeout, maxBytes);
        },
        [](std::string_view what) {
            // The kind keeps its default of Failed, so Apply treats an error in the task like any
            // other failed fetch.
            FetchOutcome failed;
            failed.error = std::string(what);
            return failed;
        });
    pending_.push_back(
        std::make_unique<Pending>(Pending{[task] { return task->isDone(); },
                                          [this, task, generation, done = std::move(done)] {
                                              // If fetch 2 starts while fetch 1 is running, fetch
                                              // 1 finds 1 != 2 here: its result is dropped, its
                                              // caller gets Canceled, and only fetch 2 reaches
                                              // Apply.
                                              if (generation != fetchGeneration_) {
                                                  if (done) done(TaskStatus::Canceled);
                                                  return;
                                              }
                                              Apply(task->result(), done);
                                          }}));
}

// Records the outcome before calling done, so the callback already sees the new status. A failed
// or throttled fetch leaves fetched_ and fetchedWaiting_ alone, and an earlier result can still be
// activated.
void RemoteConfig::Apply(const FetchOutcome& outcome, const std::function<void(TaskStatus)>& done) {
    using Kind = FetchOutcome::Kind;
    const auto now = std::chrono::system_clock::now();
    switch (outcome.kind) {
    case Kind::Ok:
        fetched_ = outcome.entries;
        fetchedWaiting_ = true;
        info_.lastFetchStatus = LastFetchStatus::Success;
        info_.fetchTime = now;
        Log(LogLevel::Info, "fetched " + std::to_string(fetched_.size()) + " values");
        break;
    case Kind::Throttled:
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Throttled;
        info_.throttledEndTime =
            now + std::chrono::seconds(
                      Config::GetInt("remote_config.throttle_seconds", kDefaultThrottleSeconds));
        Log(LogLevel::Warning, "fetch throttled by the server");
        break;
    case Kind::Failed:
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        Log(LogLevel::Warning, "fetch failed: " + outcome.error);
        break;
    }
    if (done) done(outcome.kind == Kind::Ok ? TaskStatus::Completed : TaskStatus::Faulted);
}

// The check for new values happens in BeginFrame, not at the call, so a fetch that finishes
// earlier in the queue is included.
void RemoteConfig::Activate(std::function<void(bool)> done) {
    pending_.push_back(std::make_unique<Pending>(Pending{[] { return true; },
                                                         [this, done = std::move(done)] {
                                                             const bool any = fetchedWaiting_;
                                                             // Replaces the active set as a whole, so a key
                                                             // missing from the new document falls back to its
                                                             // default.
                                                             if (any) active_ = fetched_;
                                                             fetchedWaiting_ = false;
                                                             // True only when a fetched set was waiting; a second
                                                             // Activate without a new fetch reports false.
                                                             if (done) done(any);
                                                         }}));
}

RemoteConfig::Value RemoteConfig::GetValue(std::string_view key) const {
    if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end())
        return {it->second, ValueSource::Default};
    return {};
}

// Ready entries are moved out before any finish runs, because a callback may call Fetch or
// Activate and so grow pending_ during the loop. What such a callback adds waits for the next
// frame.
void RemoteConfig::BeginFrame() {
    std::vector<std::unique_ptr<Pending>> ready;
    for (auto& p : pending_)
        if (p->ready()) ready.push_back(std::move(p));
    // Moving left null pointers behind; they must go, or the next frame would call ready through
    // them.
    std::erase(pending_, nullptr);
    for (auto& p : ready)
        p->finish();
}

} // namespace engine
