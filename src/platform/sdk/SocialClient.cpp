#include "platform/sdk/SocialClient.hpp"

#include "platform/engine/Config.hpp"
#include "platform/engine/Log.hpp"
#include "platform/net/FindOrAddModule.hpp"
#include "platform/sdk/Analytics.hpp"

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
    if (!starting_) return;
    starting_ = false;
    initialized_ = Config::GetBool("social.available", true);
    if (auto done = std::move(onInit_)) done();
}

} // namespace engine
