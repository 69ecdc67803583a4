#pragma once

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Module.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/realtime/NetworkView.hpp"
#include "platform/realtime/PeerRules.hpp"
#include "platform/realtime/RealtimeClient.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// The realtime service as the game uses it: one connection to the relay per run, kept across
// scene loads, serviced by the frame loop (messages at BeginFrame, stream ticks and sends at
// EndFrame) and reported to every RealtimeBehaviour.
class Realtime final : public Module, private RealtimeListener {
  public:
    // The configuration key of the relay's address, "host:port".
    static constexpr std::string_view kRelaySetting = "online.relay";
    static constexpr std::string_view kDefaultRelay = "127.0.0.1:7350";

    Realtime();
    ~Realtime() override;
    // The current runtime's, added to it on first use.
    static Realtime& Get();
    // "host:port" split; nothing when the text is not of that form.
    static std::optional<std::pair<std::string, std::uint16_t>> ParseAddress(std::string_view text);

    // Connects to the relay of the configuration under the game version given (clients of
    // other versions never meet); false when it cannot even start.
    static bool ConnectUsingSettings(std::string_view gameVersion);
    static void Disconnect();
    static bool IsConnected();
    static bool IsConnectedAndReady();
    static bool InLobby();
    static bool JoinLobby();
    static int CountOfRooms();
    // Whether the request went out; the answer comes as OnJoinedRoom or OnJoinRandomFailed.
    static bool JoinRandomRoom();
    // No name: the relay picks one. The creator becomes the master.
    static bool CreateRoom(std::string_view name, bool visible, int maxPlayers);
    static bool JoinRoom(std::string_view name);
    static bool LeaveRoom();
    static bool InRoom();
    // The room, or nullptr outside one.
    static const RealtimeRoom* CurrentRoom();
    static void SetRoomOpen(bool open);
    static void SetRoomFlags(bool open, bool visible);
    static bool IsMasterClient();
    static int OtherPlayersCount();
    static std::uint32_t LocalActor();
    static std::string NickName();
    static void SetNickName(std::string_view name);

    // Network time in seconds, shared by the clients of the relay.
    static double Time();
    static bool IsMessageQueueRunning();
    static void SetMessageQueueRunning(bool running);
    // Stream ticks and send flushes per second (40 in the duel).
    static void SetSendRate(int perSecond);
    static void SetSerializationRate(int perSecond);
    static int SerializationRate();
    // How long the connection lives on in the background; a desktop run never goes there,
    // so the value is only kept.
    static void SetBackgroundTimeout(float seconds);
    static float BackgroundTimeout();

    // Builds the template here (owned by this client) and on the other clients of the room.
    static GameObject& Instantiate(std::string_view templatePath, Vector3 position,
                                   Quaternion rotation, int group = 0);
    // Destroys an object this client owns, here and on the other clients.
    static void Destroy(GameObject& object);
    // Drops this client's buffered calls on the view from the room, so later joiners do not
    // get them.
    static void RemoveRPCs(const NetworkView& view);

    // Asks the service which of these users are online (their chat state); the answer is
    // there some time later, absent until then.
    static void FindFriends(std::span<const std::string> ids);
    static const std::optional<std::vector<FoundFriend>>& FoundFriends();
    // A scene load for this client only.
    static void LoadLevel(std::string_view scene);

    RealtimeClient& client() { return client_; }
    // What the peers may send this client; a message it refuses is dropped, and the first
    // one of each peer in a room is logged.
    PeerRules& rules() { return rules_; }

    void BeginFrame() override;
    void EndFrame() override;

    // Messages of peers refused since the run began.
    static int RefusedCount();

    // Internal: the views of the room.
    void Register(NetworkView& view);
    void Forget(NetworkView& view);
    // The view being instantiated: its id, owner and template.
    struct PendingView {
        std::uint32_t view = 0;
        std::uint32_t owner = 0;
        std::string templateName;
    };
    std::optional<PendingView> TakePendingView();

  private:
    void OnConnectedToMaster() override;
    void OnJoinedLobby() override;
    void OnRoomListUpdate(int listedRooms) override;
    void OnJoinedRoom() override;
    void OnCreateRoomFailed(int failure) override;
    void OnJoinRoomFailed(int failure) override;
    void OnJoinRandomFailed() override;
    void OnLeftRoom() override;
    void OnPlayerEnteredRoom(const RealtimePlayer& player) override;
    void OnPlayerLeftRoom(const RealtimePlayer& player) override;
    void OnMasterClientSwitched(std::uint32_t actor) override;
    void OnDisconnected() override;
    void OnRoomMessage(const RoomMessage& message) override;

    template <class Fn> void Tell(Fn&& fn);
    void DestroyCopies(std::uint32_t actor, bool allActors);
    NetworkView* FindView(std::uint32_t view) const;
    // Whether the message may be taken; refuses it (logging once per peer) otherwise.
    bool Accepts(const RoomMessage& m, const NetworkView* view);
    std::uint32_t NextViewId();

    RealtimeClient client_;
    std::unordered_map<std::uint32_t, Ref<NetworkView>> views_;
    std::optional<PendingView> pendingView_;
    PeerRules rules_;
    std::unordered_set<std::uint32_t> refusedPeers_;
    int refused_ = 0;
    std::uint32_t lastViewNumber_ = 0;
    int sendRate_ = 20;
    int serializationRate_ = 10;
    float backgroundTimeout_ = 60.0f;
    double serializeClock_ = 0.0;
    double sendClock_ = 0.0;
};

} // namespace engine
