/*
 * Answers log-in and friends queries from configuration values, without a network. Requests don't
 * call back directly: they queue closures in answers_, which BeginFrame runs later, and each
 * closure reads the client's state at that moment. Init likewise only marks the start, and
 * BeginFrame settles it after the queued answers.
 */
#include "platform/sdk/SocialClient.hpp"

#include "platform/engine/Config.hpp"
#include "platform/engine/Log.hpp"
#include "platform/net/FindOrAddModule.hpp"
#include "platform/sdk/Analytics.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace engine {

SocialClient& SocialClient::Get() {
    return FindOrAddModule<SocialClient>();
}

void SocialClient::Init(std::function<void()> onInit, std::function<void(bool)> /*onHideGame*/) {
    if (starting_ || initialized_) return;
    starting_ = true;
    onInit_ = std::move(onInit);
}

void SocialClient::ActivateApp() {
    if (!initialized_) {
        Debug::LogWarning("social client: activation before the client started");
        return;
    }
    Analytics::LogEvent("activate_app");
}

void SocialClient::BeginFrame() {
    // Taking the list out first lets an answer queue another request without disturbing this loop;
    // the new one waits for the next frame. A log-in queued in the same frame as Init runs before
    // the start completes below, so it is refused.
    for (auto& answer : std::exchange(answers_, {}))
        answer();
    if (!starting_) return;
    starting_ = false;
    initialized_ = Config::GetBool("social.available", true);
    // Runs after a failed start too, so the callback has to check IsInitialized.
    if (auto done = std::move(onInit_)) done();
}

void SocialClient::LogIn(std::vector<std::string> /*permissions*/,
                         std::function<void(bool)> onResult) {
    answers_.push_back([this, onResult = std::move(onResult)] {
        loggedIn_ = initialized_ && !Config::Get("social.user_id", "").empty();
        if (onResult) onResult(loggedIn_);
    });
}

void SocialClient::LogOut() {
    loggedIn_ = false;
}

std::string SocialClient::UserId() const {
    return loggedIn_ ? Config::Get("social.user_id", "") : std::string();
}

void SocialClient::GraphRequest(std::string_view path,
                                std::function<void(bool, const std::string&)> onReply) {
    // Compared now because the view's text may be gone when the closure runs.
    const bool known = path == "/me/friends?fields=id,name";
    answers_.push_back([this, known, onReply = std::move(onReply)] {
        if (!onReply) return;
        if (!known || !loggedIn_) return onReply(true, "");
        nlohmann::json data = nlohmann::json::array();
        const std::string list = Config::Get("social.friends", "");
        size_t start = 0;
        while (start < list.size()) {
            const size_t end = std::min(list.find(',', start), list.size());
            const std::string entry = list.substr(start, end - start);
            // "7:Ann,:Bob,8" yields only id 7 with name Ann: an entry with no colon or an empty id
            // is skipped.
            if (const size_t colon = entry.find(':'); colon != std::string::npos && colon > 0)
                data.push_back({{"id", entry.substr(0, colon)}, {"name", entry.substr(colon + 1)}});
            start = end + 1;
        }
        onReply(false, nlohmann::json{{"data", data}}.dump());
    });
}

} // namespace engine
