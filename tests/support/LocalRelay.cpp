/*
 * Runs the relay within the test process on a background thread until Kill, which the destructor
 * also calls; the caller's port and log options are overridden.
 */
#include "support/LocalRelay.hpp"

#include "platform/engine/Config.hpp"
#include "platform/realtime/Realtime.hpp"
#include "relay/TokenIdentity.hpp"

namespace testing_support {

LocalRelay::LocalRelay(relay::HostOptions options) {
    options.port = 0;
    if (!options.chatIdentity)
        options.chatIdentity = std::make_shared<relay::TokenIdentity>(std::string(kChatKey));
    options.log = false;
    host_ = std::make_unique<relay::RelayHost>(options);
    port_ = host_->port();
    thread_ = std::thread([this] {
        while (!stop_)
            host_->Service(2);
    });
}

LocalRelay::~LocalRelay() {
    Kill();
}

void LocalRelay::UseForGame() const {
    engine::Config::Set(engine::Realtime::kRelaySetting, address());
}

void LocalRelay::Kill() {
    stop_ = true;
    // The thread calls into host_, so it must end before the reset; a repeated call does nothing
    // more.
    if (thread_.joinable()) thread_.join();
    host_.reset();
}

} // namespace testing_support
