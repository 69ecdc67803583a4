#pragma once

#include "platform/engine/Module.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The social network's client. Init completes at the next frame (main thread); the client
// then counts the app's activations, each one an "activate_app" line in the analytics log.
// "social.available" = false in quillfang.ini makes the start fail.
//
// The desktop stand-in's account comes from quillfang.ini: "social.user_id" (log-in is
// refused while it is empty) and "social.friends", the friends who play as "id:name" entries
// separated by commas. Log-in, log-out and the friends query answer at the next frame.
class SocialClient final : public Module {
  public:
    static SocialClient& Get();

    bool IsInitialized() const { return initialized_; }
    // onHideGame(isGameShown) is for the client's own screens hiding or showing the game;
    // the desktop client has none, so it is accepted and never called.
    void Init(std::function<void()> onInit, std::function<void(bool)> onHideGame);
    void ActivateApp();

    bool IsLoggedIn() const { return loggedIn_; }
    void LogIn(std::vector<std::string> permissions, std::function<void(bool loggedIn)> onResult);
    void LogOut();
    // The logged-in user's id; empty when logged out.
    std::string UserId() const;
    // Answers "/me/friends?fields=id,name" with {"data": [{"id", "name"}...]}; any other path,
    // or a query while logged out, with an error.
    void GraphRequest(std::string_view path,
                      std::function<void(bool error, const std::string& reply)> onReply);

    void BeginFrame() override;

  private:
    bool initialized_ = false;
    bool starting_ = false;
    std::function<void()> onInit_;
    bool loggedIn_ = false;
    std::vector<std::function<void()>> answers_;
};

} // namespace engine
