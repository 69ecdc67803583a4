/*
 * Logs the player in to the social service, lists friends with their presence and invites them to
 * a duel. The social id ties this together: it is the realtime nickname, the chat user name and
 * the key of the friend rows. A login leads to a friends request, then to a realtime search and,
 * once that has answered, to the rows. An invitation first creates a room, then sends its name by
 * chat; the receiver joins that room or sends back a decline. Flags and the remembered friend and
 * room tell answers to an invitation apart from other room events.
 */
#include "online/LobyFriends.hpp"

#include "core/LocalizationManager.hpp"
#include "online/LobyPhoton.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/Time.hpp"
#include "platform/realtime/Realtime.hpp"
#include "platform/sdk/JsonFile.hpp"
#include "platform/sdk/SocialClient.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

using engine::Realtime;
using engine::SocialClient;

namespace {

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kDimmed{1.0f, 1.0f, 1.0f, 0.2f};
constexpr engine::Color kFaded{1.0f, 1.0f, 1.0f, 0.4f};
constexpr engine::Color kGreen{0.3f, 0.9f, 0.35f, 1.0f};
constexpr engine::Color kYellow{1.0f, 0.85f, 0.2f, 1.0f};
constexpr engine::Color kRed{0.95f, 0.3f, 0.25f, 1.0f};
constexpr float kFriendsPollSeconds = 0.3f;
constexpr float kRoomPollSeconds = 0.2f;

std::string Text(std::string_view key) {
    const LocalizationManager* words = LocalizationManager::Instance();
    return words ? words->GetText(key) : std::string(key);
}

void SetText(engine::Text* text, const std::string& value) {
    if (!text) return;
    text->SetText(value);
    if (const LocalizationManager* words = LocalizationManager::Instance())
        text->font = words->GetFont();
}

void SetButton(engine::Button* button, bool live, engine::Color tint) {
    if (!button) return;
    button->interactable = live;
    if (auto* image = button->GetComponent<engine::Image>()) image->color = tint;
}

engine::Button* RowButton(engine::GameObject& row) {
    engine::Transform* child = row.transform().Find("Button");
    return child ? child->gameObject().GetComponent<engine::Button>() : nullptr;
}

engine::Text* RowText(engine::GameObject& row, std::string_view name) {
    engine::Transform* child = row.transform().Find(name);
    return child ? child->gameObject().GetComponent<engine::Text>() : nullptr;
}

// The message's fields, split on ",": one at least.
std::vector<std::string_view> SplitFields(std::string_view message) {
    // The pieces are views into the message and last only as long as it does. "a,b" gives "a" and
    // "b"; "a," gives "a" and an empty field; an empty message gives one empty field.
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t comma = message.find(',', from);
        parts.push_back(message.substr(from, comma - from));
        if (comma == std::string_view::npos) return parts;
        from = comma + 1;
    }
}

} // namespace

// Gives names such as Room_42QX17. There is no comma in them, which matters because the name
// travels as one field of the comma-separated invite.
std::string LobyFriends::DrawRoomName() {
    const auto letter = [] { return static_cast<char>('A' + engine::Random::Range(0, 26)); };
    std::string name = "Room_" + std::to_string(engine::Random::Range(10, 99));
    name += letter();
    name += letter();
    return name + std::to_string(engine::Random::Range(10, 99));
}

void LobyFriends::Awake() {
    // Made in Awake because Update and the callbacks use the client without a null check.
    chatClient = std::make_unique<engine::ChatClient>(*this);
}

void LobyFriends::Start() {
    SocialClient& social = SocialClient::Get();
    if (!social.IsInitialized()) {
        const engine::Ref<LobyFriends> self(this);
        social.Init(
            [self] {
                if (!self) return;
                if (SocialClient::Get().IsInitialized())
                    SocialClient::Get().ActivateApp();
                else
                    engine::Debug::LogError("Failed to initialize the social client");
            },
            [](bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); });
    } else {
        social.ActivateApp();
        // The client can already be set up when the lobby is entered again; a player still logged
        // in then goes through the login once more to rebuild the list.
        if (social.IsLoggedIn()) ButtonFacebookLogin();
    }
}

void LobyFriends::Update() {
    chatClient->Service();
}

void LobyFriends::OnDestroy() {
    if (chatClient && chatClient->CanChat()) {
        // The hidden status gets a Service call to go out before Disconnect closes the connection;
        // ButtonFacebookLogout keeps the same order.
        chatClient->SetOnlineStatus(kStateHidden);
        chatClient->Service();
        chatClient->Disconnect();
    }
}

void LobyFriends::SetStatus(std::string_view key) {
    SetText(friendStatusText.get(), Text(key));
}

void LobyFriends::ButtonFacebookLogin() {
    const engine::Ref<LobyFriends> self(this);
    SocialClient::Get().LogIn({"public_profile", "user_friends"}, [self](bool loggedIn) {
        if (self) self->FacebookAuthCallback(loggedIn);
    });
}

void LobyFriends::FacebookAuthCallback(bool loggedIn) {
    if (!loggedIn) {
        engine::Debug::Log("User not loged in");
        return;
    }
    const std::string id = SocialClient::Get().UserId();
    // SetFriendsList matches the names found by the realtime search against social ids, so the
    // nickname has to be this id and not a readable name.
    Realtime::SetNickName(id);
    Connect2Chat(id);
    const engine::Ref<LobyFriends> self(this);
    SocialClient::Get().GraphRequest("/me/friends?fields=id,name",
                                     [self](bool error, const std::string& reply) {
                                         if (self) self->FBLoadFriendsCallBack(error, reply);
                                     });
    SetButton(faceLoginButton.get(), false, kFaded);
    SetButton(faceLogoutButton.get(), true, kWhite);
}

// Without a relay address or a token there is no chat, but the rest of the login carries on, so
// friends are still listed.
void LobyFriends::Connect2Chat(const std::string& chatUserName) {
    const auto address = Realtime::ParseAddress(
        engine::Config::Get(Realtime::kRelaySetting, Realtime::kDefaultRelay));
    const std::string token = engine::Config::Get(kChatTokenSetting, "");
    if (!address || token.empty()) {
        engine::Debug::LogWarning("no chat: the relay or the chat token is not set");
        return;
    }
    // The login can run again on returning to the lobby; a connection already open or opening for
    // the same user is kept, while another user name starts a new one.
    if (chatClient->state() != engine::ChatClient::State::Disconnected &&
        chatClient->userId() == chatUserName)
        return;
    chatClient->Connect(address->first, address->second, chatUserName, token);
}

void LobyFriends::FBLoadFriendsCallBack(bool error, const std::string& reply) {
    if (error) return;
    const auto parsed = engine::ParseJsonObject(reply);
    if (!parsed) return;
    const auto data = parsed->find("data");
    if (data == parsed->end() || !data->is_array()) return;
    friendIDs.clear();
    friendNames.clear();
    for (const auto& entry : *data) {
        if (!entry.is_object()) continue;
        const auto id = entry.find("id");
        const auto name = entry.find("name");
        if (id == entry.end() || name == entry.end() || !id->is_string() || !name->is_string())
            continue;
        // Both lists grow together, so friendNames[i] belongs to friendIDs[i]; an entry lacking
        // either string was skipped whole.
        friendIDs.push_back(id->get<std::string>());
        friendNames.push_back(name->get<std::string>());
    }
    Realtime::FindFriends(friendIDs);
    // Before chat is connected this is skipped, and OnChatConnected adds the same friends later.
    if (chatClient->CanChat()) chatClient->AddFriends(friendIDs);
    // One list routine at a time: a newer reply replaces the one still waiting.
    if (!friendsRoutine_.done()) StopCoroutine(friendsRoutine_);
    friendsRoutine_ = StartCoroutine(SetFriendsList());
}

void LobyFriends::ClearRows() {
    if (engine::RectTransform* content = ScrollContentTransform.get())
        for (engine::Transform* child : content->transform().children())
            engine::Destroy(child->gameObject());
    friendStatus.clear();
}

engine::Routine LobyFriends::SetFriendsList() {
    while (!Realtime::FoundFriends())
        co_await engine::WaitForSeconds{kFriendsPollSeconds};
    const std::vector<engine::FoundFriend> found = *Realtime::FoundFriends();
    // Done after the wait, so the old rows stay on show until the new ones can replace them.
    ClearRows();
    engine::Transform* content =
        ScrollContentTransform ? &ScrollContentTransform->transform() : nullptr;
    for (size_t i = 0; i < friendIDs.size() && content && FaceFriendPrefab; ++i) {
        engine::GameObject& row = engine::Instantiate(*FaceFriendPrefab, content);
        if (auto* rect = row.GetComponent<engine::RectTransform>()) {
            rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
            // Measured down from the top centre of the content: row 0 sits half a row height below
            // it, row 2 two and a half.
            rect->anchoredPosition = {0.0f, -kRowHeight * (static_cast<float>(i) + 0.5f)};
        }
        SetText(RowText(row, "NameText"), friendNames[i]);
        // The search tells only online from not online, so the in-room state can come only from a
        // later chat status update; a friend the search did not return counts as offline.
        int state = 0;
        for (const engine::FoundFriend& entry : found)
            if (entry.name == friendIDs[i]) state = entry.isOnline ? kStateOnline : 0;
        ShowRow(row, state);
        if (engine::Button* button = RowButton(row)) {
            const std::string id = friendIDs[i];
            button->onClick.AddListener(*this, [this, id] { ButtonInviteFriends(id); });
        }
        friendStatus[friendIDs[i]] = row;
    }
    if (engine::GameObject* hint = howtoSeeFriendsText.get()) hint->SetActive(friendIDs.empty());
}

// Only the online state opens the invite button; a state other than online or in room is shown as
// offline.
void LobyFriends::ShowRow(engine::GameObject& row, int state) {
    engine::Text* status = RowText(row, "StatusText");
    if (state == kStateOnline) {
        SetText(status, Text("ONLINE"));
        if (status) status->color = kGreen;
        SetButton(RowButton(row), true, kWhite);
    } else if (state == kStateInRoom) {
        SetText(status, Text("IN_ROOM"));
        if (status) status->color = kYellow;
        SetButton(RowButton(row), false, kDimmed);
    } else {
        SetText(status, Text("OFFLINE"));
        if (status) status->color = kRed;
        SetButton(RowButton(row), false, kDimmed);
    }
}

void LobyFriends::OnChatConnected() {
    engine::Debug::Log("chat connected as " + chatClient->userId());
    // Covers a friends reply that came before the connection was up.
    if (!friendIDs.empty()) chatClient->AddFriends(friendIDs);
    chatClient->SetOnlineStatus(kStateOnline);
}

void LobyFriends::OnChatDisconnected() {
    engine::Debug::Log("chat disconnected");
}

void LobyFriends::OnChatStateChange(int state) {
    engine::Debug::Log("chat state " + std::to_string(state));
}

void LobyFriends::DebugReturn(const std::string& message) {
    engine::Debug::Log(message);
}

void LobyFriends::OnJoinedLobby() {
    if (chatClient->CanChat()) chatClient->SetOnlineStatus(kStateOnline);
    // With rows in place, only the invite buttons of friends the last search saw online are opened
    // again; without rows, a logged-in player goes through the login again to get them.
    if (!friendStatus.empty()) {
        const auto& found = Realtime::FoundFriends();
        for (auto& [id, row] : friendStatus)
            if (engine::GameObject* go = row.get(); go && found)
                for (const engine::FoundFriend& entry : *found)
                    if (entry.name == id && entry.isOnline) SetButton(RowButton(*go), true, kWhite);
        return;
    }
    if (SocialClient::Get().IsLoggedIn()) ButtonFacebookLogin();
    SetButton(faceLoginButton.get(), true, kWhite);
}

void LobyFriends::OnStatusUpdate(const std::string& user, int status) {
    const auto it = friendStatus.find(user);
    if (it == friendStatus.end()) return;
    if (engine::GameObject* row = it->second.get()) ShowRow(*row, status);
}

void LobyFriends::ButtonInviteFriends(const std::string& friendID) {
    const std::string name = DrawRoomName();
    // The return value only says whether the request went out. The outcome comes later, by being
    // in a room or through OnCreateRoomFailed, and the flag stays set until then.
    creatingInvitation_ = Realtime::CreateRoom(name, false, 2);
    if (!creatingInvitation_) {
        SetStatus("INVITE_FAILED");
        return;
    }
    // Kept so that OnPrivateMessage can check a decline against this invitation.
    invitedFriend_ = friendID;
    invitationRoom_ = name;
    StartCoroutine(SendInviteMessage(friendID, name));
    chatClient->SetOnlineStatus(kStateInRoom);
    if (const auto it = friendStatus.find(friendID); it != friendStatus.end())
        if (engine::GameObject* row = it->second.get()) SetButton(RowButton(*row), false, kDimmed);
    if (LobyPhoton* host = lobby.get()) host->isQuickGame = false;
}

// Takes its strings by value, since the routine runs on after the caller's own may be gone.
engine::Routine LobyFriends::SendInviteMessage(std::string friendID, std::string rname) {
    SetStatus("CREATING_ROOM");
    while (!Realtime::InRoom()) {
        if (!creatingInvitation_) co_return;
        co_await engine::WaitForSeconds{kRoomPollSeconds};
    }
    creatingInvitation_ = false;
    if (chatClient->SendPrivateMessage(friendID, std::string(kInvite) + "," + rname)) {
        SetStatus("INVITE_SEND");
        co_return;
    }
    // An invite that was not sent will bring nobody, so the room is given up and the friend's
    // button opened again.
    Realtime::LeaveRoom();
    invitedFriend_.clear();
    invitationRoom_.clear();
    SetStatus("INVITE_FAILED");
    if (const auto it = friendStatus.find(friendID); it != friendStatus.end())
        if (engine::GameObject* row = it->second.get()) SetButton(RowButton(*row), true, kWhite);
}

void LobyFriends::OnCreateRoomFailed(int /*failure*/) {
    // A failure with no invitation pending belongs to some other room request and is ignored;
    // OnJoinRoomFailed does the same with its own flag.
    if (!creatingInvitation_) return;
    creatingInvitation_ = false;
    invitedFriend_.clear();
    invitationRoom_.clear();
    SetStatus("INVITE_FAILED");
}

void LobyFriends::OnJoinRoomFailed(int /*failure*/) {
    if (!joiningInvitation_) return;
    joiningInvitation_ = false;
    SetStatus("JOIN_FAILED");
}

std::string LobyFriends::NameOf(const std::string& id) const {
    std::string name = id;
    for (size_t i = 0; i < friendIDs.size() && i < friendNames.size(); ++i)
        if (friendIDs[i] == id) name = friendNames[i];
    return name;
}

void LobyFriends::OnPrivateMessage(const std::string& sender, const std::string& message) {
    // The player's own messages can come back through the chat and must not open a popup.
    if (sender == chatClient->userId()) return;
    const std::string name = NameOf(sender);
    const std::vector<std::string_view> parts = SplitFields(message);
    if (parts.front() == kInvite) {
        if (parts.size() < 2) return;
        // A newer invite overwrites the room and the sender, so the popup's buttons act on the
        // latest one.
        inviteRoomName = std::string(parts[1]);
        lastInviteSenderID = sender;
        SetText(inviteText.get(), Text("INVITE_MESSAGE_1") + name + Text("INVITE_MESSAGE_2"));
        if (engine::GameObject* popup = invitePopup.get()) popup->SetActive(true);
        return;
    }
    if (parts.front() != kDecline) return;
    const engine::RealtimeRoom* room = Realtime::CurrentRoom();
    // A decline counts only from the friend invited last, and only while the player is in the room
    // made for that friend. If the player has moved on from Room_42QX17 to another room, a late
    // decline leaves the new room alone.
    if (sender != invitedFriend_ || !room || room->name != invitationRoom_) return;
    SetText(inviteDeclinedText.get(), Text("DECLINE_MESSAGE_1") + name + Text("DECLINE_MESSAGE_2"));
    if (engine::GameObject* popup = inviteDeclinedPopup.get()) popup->SetActive(true);
    // Cleared before leaving, so a repeated decline no longer matches.
    invitedFriend_.clear();
    invitationRoom_.clear();
    Realtime::LeaveRoom();
}

void LobyFriends::ButtonInvitePopupYes() {
    if (engine::GameObject* popup = invitePopup.get()) popup->SetActive(false);
    SetStatus("INVITATION_ACCEPTED");
    if (LobyPhoton* host = lobby.get()) host->isQuickGame = false;
    // False means the join could not begin; a join that fails later is reported through
    // OnJoinRoomFailed, which relies on this flag.
    joiningInvitation_ = Realtime::JoinRoom(inviteRoomName);
    if (!joiningInvitation_) SetStatus("JOIN_FAILED");
}

void LobyFriends::ButtonInvitePopupNo() {
    if (engine::GameObject* popup = invitePopup.get()) popup->SetActive(false);
    SetStatus("INVITATION_DECLINED");
    // The second field is empty: the receiver looks only at the first and knows the sender from
    // the chat.
    chatClient->SendPrivateMessage(lastInviteSenderID, std::string(kDecline) + ",");
}

void LobyFriends::ButtonDeclinedPopupOk() {
    if (engine::GameObject* popup = inviteDeclinedPopup.get()) popup->SetActive(false);
}

void LobyFriends::ButtonFacebookLogout() {
    SocialClient& social = SocialClient::Get();
    if (social.IsLoggedIn()) {
        social.LogOut();
        chatClient->SetOnlineStatus(kStateHidden);
        chatClient->Service();
        chatClient->Disconnect();
    }
    ClearRows();
    SetButton(faceLoginButton.get(), true, kWhite);
    SetButton(faceLogoutButton.get(), false, kFaded);
}
