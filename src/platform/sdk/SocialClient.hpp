#pragma once

#include "platform/engine/Module.hpp"

#include <functional>

namespace engine {

// The social network's client. Init completes at the next frame (main thread); the client
// then counts the app's activations, each one an "activate_app" line in the analytics log.
// "social.available" = false in quillfang.ini makes the start fail.
class SocialClient final : public Module {
  public:
    static SocialClient& Get();

    bool IsInitialized() const { return initialized_; }
    // onHideGame(isGameShown) is for the client's own screens hiding or showing the game;
    // the desktop client has none, so it is accepted and never called.
    void Init(std::function<void()> onInit, std::function<void(bool)> onHideGame);
    void ActivateApp();

    void BeginFrame() override;

  private:
    bool initialized_ = false;
    bool starting_ = false;
    std::function<void()> onInit_;
};

} // namespace engine
