#pragma once

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/realtime/NetworkView.hpp"
#include "platform/realtime/RealtimeBehaviour.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Text.hpp"

#include <string>
#include <string_view>

// The lobby: connects to the realtime service, keeps the duel name and finds an opponent by
// random match. When a second player is in the room both clients load "MultiMain" at the
// network time the master sets; alone in a quick-game room for randomBotTime, the bot takes
// the seat.
class LobyPhoton : public engine::RealtimeBehaviour {
  public:
    static constexpr std::string_view kGameVersion = "1.5.3";
    // The stored duel name (string, "" until the first quick game).
    static constexpr std::string_view kMultiPlayerNameKey = "MultiPlayerName";
    // The scene view that carries "SetSyncLoadTime", the same id on every client.
    static constexpr std::uint32_t kLobbyViewId = 1;
    // Longest duel name kept; longer typed names are cut.
    static constexpr std::size_t kMaxNameBytes = 24;
    // A non-master waits this long in a full room for the load time, then leaves and
    // looks again.
    static constexpr float kLoadTimeWaitSeconds = 5.0f;

    // Scene data.
    engine::Ref<engine::InputField> userNameIField;
    engine::Ref<engine::GameObject> enterName;
    engine::Ref<engine::GameObject> loadingAnim;
    engine::Ref<engine::Text> quickStatusText;
    engine::Ref<engine::Text> friendStatusText;
    engine::Ref<engine::NetworkView> lobbyView;

    bool isQuickGame = false;
    bool joiningLobby = false;
    float joinRoomTime = 0.0f;
    float randomBotTime = 0.0f;
    double syncLoadTime = 0.0;
    bool loadCalled = false;

    // The quick-game button.
    void ButtonCreateOrJoinRoom();
    // The home button and the back key: leaves the service and goes to the main menu.
    void ButtonHome();
    // The remote call "SetSyncLoadTime".
    void SetSyncLoadTime(double loadTime);
    void CheckPlayerCount();
    void LoadMultiMain();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

    void OnJoinedRoom() override;
    void OnJoinRandomFailed() override;
    void OnCreateRoomFailed(int failure) override;
    void OnPlayerLeftRoom(const engine::RealtimePlayer& player) override;
    void OnLeftRoom() override;
    void OnDisconnected() override;

  private:
    engine::Routine WaitForConnectionRoutine();
    void CreateQuickRoom();
    void BotTakesSeat();
    // A room of the quick game: listed, or made by this lobby's quick game (a leaver may have
    // hidden it). Only these get a bot.
    bool IsQuickRoom(const engine::RealtimeRoom& room) const;
    void SetStatus(std::string_view key);

    // When this client, not the master, first saw another player with no load time yet.
    float waitingForLoadTimeSince_ = -1.0f;
    bool createNext_ = false;
};
