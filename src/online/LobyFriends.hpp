#pragma once

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/realtime/ChatClient.hpp"
#include "platform/realtime/RealtimeBehaviour.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LobyPhoton;

namespace engine {
class Template;
}

// The lobby's friends: the social log-in, the rows of friends who play with their online
// state, and duels by invitation over the relay's chat. An invitation is a hidden two-player
// room and a private message "invite,<room>"; "decline," sent back closes it.
class LobyFriends : public engine::RealtimeBehaviour, public engine::ChatListener {
  public:
    static constexpr std::string_view kInvite = "invite";
    static constexpr std::string_view kDecline = "decline";
    static constexpr int kStateHidden = 1, kStateOnline = 2, kStateInRoom = 3;
    // The rows stand one under the other from the top of the list.
    static constexpr float kRowHeight = 96.0f;
    // quillfang.ini: this player's chat token on the relay (from quillfang-relay --issue-token).
    static constexpr std::string_view kChatTokenSetting = "social.token";

    // Scene data.
    engine::Ref<engine::Button> faceLoginButton, faceLogoutButton;
    const engine::Template* FaceFriendPrefab = nullptr;
    engine::Ref<engine::RectTransform> ScrollContentTransform;
    engine::Ref<engine::GameObject> howtoSeeFriendsText;
    engine::Ref<engine::GameObject> invitePopup, inviteDeclinedPopup;
    engine::Ref<engine::Text> inviteText, inviteDeclinedText, friendStatusText;
    engine::Ref<LobyPhoton> lobby;

    std::unique_ptr<engine::ChatClient> chatClient;
    std::vector<std::string> friendIDs, friendNames;
    std::map<std::string, engine::Ref<engine::GameObject>> friendStatus;
    std::string inviteRoomName;
    std::string lastInviteSenderID;

    // "Room_" + two digits + two capital letters + two digits.
    static std::string DrawRoomName();

    void ButtonFacebookLogin();
    void ButtonFacebookLogout();
    void ButtonInviteFriends(const std::string& friendID);
    void ButtonInvitePopupYes();
    void ButtonInvitePopupNo();
    void ButtonDeclinedPopupOk();
    // The friends reply of the social network.
    void FBLoadFriendsCallBack(bool error, const std::string& reply);

    void OnChatConnected() override;
    void OnChatDisconnected() override;
    void OnChatStateChange(int state) override;
    void DebugReturn(const std::string& message) override;
    void OnPrivateMessage(const std::string& sender, const std::string& message) override;
    void OnStatusUpdate(const std::string& user, int status) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnJoinedLobby() override;
    void OnCreateRoomFailed(int failure) override;
    void OnJoinRoomFailed(int failure) override;

  private:
    void FacebookAuthCallback(bool loggedIn);
    void Connect2Chat(const std::string& chatUserName);
    engine::Routine SetFriendsList();
    engine::Routine SendInviteMessage(std::string friendID, std::string rname);
    void ShowRow(engine::GameObject& row, int state);
    void SetStatus(std::string_view key);
    void ClearRows();
    std::string NameOf(const std::string& id) const;

    engine::Coroutine friendsRoutine_;
    // The friend last invited and the room made for it: only its "decline," counts, and only
    // while this client waits in that room.
    std::string invitedFriend_;
    std::string invitationRoom_;
    bool creatingInvitation_ = false;
    bool joiningInvitation_ = false;
};
