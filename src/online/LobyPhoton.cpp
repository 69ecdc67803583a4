/*
 * Connects to the realtime service, finds an opponent and starts the duel scene. Update drives it:
 * out of a room it asks for the lobby, in a room it runs CheckPlayerCount each frame. A quick game
 * waits for the lobby, then joins a random room or opens its own, and failed attempts lead back
 * into that path. syncLoadTime is the agreed network moment of loading, with 0.0 meaning none yet.
 * Once loadCalled is set, a departure from the room no longer restarts the search.
 */
#include "online/LobyPhoton.hpp"

#include "core/InventoryController.hpp"
#include "core/LocalizationManager.hpp"
#include "core/SettingsStore.hpp"
#include "core/SoundController.hpp"
#include "online/DuelEquipment.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"
#include "platform/realtime/Realtime.hpp"
#include "services/AdController.hpp"
#include "services/FirebaseController.hpp"

#include <string>
#include <utility>

using engine::Realtime;

namespace {

// The bot's equipment: bow, helmet, armor, arrow, shield, each uniform in [0, bound).
constexpr int kBotItemBounds[] = {6, 6, 6, 2, 3};
constexpr float kBotNameRenameChance = 0.1f;
constexpr float kConnectionPollSeconds = 0.2f;
constexpr double kLoadDelaySeconds = 2.0;
constexpr int kDuelRate = 40;
constexpr float kBackgroundTimeout = 5.0f;

// The number has four digits, so the name takes 11 bytes and stays below kMaxNameBytes.
std::string RandomPlayerName() {
    return "Player_" + std::to_string(engine::Random::Range(1000, 9999));
}

} // namespace

void LobyPhoton::Awake() {
    if (lobbyView)
        lobbyView->RegisterRpc("SetSyncLoadTime", [this](const engine::RpcCall& call) {
            // A call whose first argument is missing or not a double is ignored, and syncLoadTime
            // keeps its value.
            if (const double* t = call.Arg<double>(0)) SetSyncLoadTime(*t);
        });
}

void LobyPhoton::Start() {
    randomBotTime = engine::Random::Range(15.0f, 20.0f);
    if (!Realtime::IsConnected()) Realtime::ConnectUsingSettings(kGameVersion);
    const std::string stored = SettingsStore::GetString(kMultiPlayerNameKey, "");
    if (!stored.empty() && userNameIField) userNameIField->SetText(stored);
    if (LocalizationManager* texts = LocalizationManager::Instance()) {
        if (quickStatusText) quickStatusText->font = texts->GetFont();
        if (friendStatusText) friendStatusText->font = texts->GetFont();
    }
    // The stored name is already in the field at this point, so a hidden field still supplies it
    // to ButtonCreateOrJoinRoom.
    const FirebaseController* remote = FirebaseController::instance();
    if (userNameIField)
        userNameIField->gameObject().SetActive(remote && remote->GetMultiInputFieldShowValue());
}

void LobyPhoton::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        ButtonHome();
        return;
    }
    if (Realtime::InRoom()) {
        CheckPlayerCount();
    } else if (Realtime::IsConnectedAndReady() && !Realtime::InLobby() && !joiningLobby) {
        // The flag keeps a pending request from being repeated every frame. If JoinLobby returns
        // false, the next frame tries again.
        joiningLobby = Realtime::JoinLobby();
    }
}

void LobyPhoton::ButtonCreateOrJoinRoom() {
    std::string name = userNameIField ? userNameIField->text() : std::string();
    if (name.empty()) name = RandomPlayerName();
    // The name is capped before it is stored, shown and sent, so all three agree. The duel scene
    // later reads the stored one.
    name = DuelEquipment::CapName(name, kMaxNameBytes);
    SettingsStore::SetString(kMultiPlayerNameKey, name);
    if (userNameIField) userNameIField->SetTextWithoutNotify(name);
    Realtime::SetNickName(name);
    if (enterName) enterName->SetActive(false);
    if (loadingAnim) loadingAnim->SetActive(true);
    // Must precede SetStatus, which picks the text line by this flag.
    isQuickGame = true;
    SetStatus("SEARCHING_OPPONENT");
    StartCoroutine(WaitForConnectionRoutine());
}

engine::Routine LobyPhoton::WaitForConnectionRoutine() {
    // Being connected is not enough: the random match below also needs the lobby, which Update
    // requests on its own.
    while (!Realtime::IsConnectedAndReady() || !Realtime::InLobby())
        co_await engine::WaitForSeconds{kConnectionPollSeconds};
    // After a master that never agreed a load time, this client opens its own room.
    if (!std::exchange(createNext_, false) && Realtime::CountOfRooms() > 0 &&
        Realtime::JoinRandomRoom())
        co_return;
    // Reached when this client must open its own room, when no room is counted, or when the join
    // request is refused at once. A join that fails later arrives in OnJoinRandomFailed.
    CreateQuickRoom();
}

void LobyPhoton::CreateQuickRoom() {
    Realtime::CreateRoom("", true, 2);
}

void LobyPhoton::OnJoinRandomFailed() {
    CreateQuickRoom();
}

void LobyPhoton::OnCreateRoomFailed(int /*failure*/) {
    // The retry goes through the whole wait again, so it may join a room that has appeared
    // meanwhile. Failures outside a quick game are not retried here.
    if (isQuickGame) StartCoroutine(WaitForConnectionRoutine());
}

void LobyPhoton::OnJoinedRoom() {
    joiningLobby = false;
    waitingForLoadTimeSince_ = -1.0f;
    SetStatus("STARTING_GAME");
    // Starts the clock that CheckPlayerCount compares with randomBotTime.
    joinRoomTime = engine::Time::time();
    CheckPlayerCount();
}

void LobyPhoton::OnPlayerLeftRoom(const engine::RealtimePlayer& /*player*/) {
    if (loadCalled) return;
    // The agreed moment left with the other player: agree anew with the next one, who must
    // not get the old moment from the room's cache. The cache is cleared before the room
    // opens again, so no joiner comes in between.
    if (Realtime::IsMasterClient() && lobbyView) Realtime::RemoveRPCs(*lobbyView);
    syncLoadTime = 0.0;
    waitingForLoadTimeSince_ = -1.0f;
    // A quick-game room is listed and open again for the next player, whatever the leaver
    // made of it.
    const engine::RealtimeRoom* room = Realtime::CurrentRoom();
    if (room && IsQuickRoom(*room) && Realtime::OtherPlayersCount() == 0 &&
        (!room->open || !room->visible))
        Realtime::SetRoomFlags(true, true);
}

void LobyPhoton::OnLeftRoom() {
    joiningLobby = false;
    syncLoadTime = 0.0;
    // This also continues the search after CheckPlayerCount has left a room whose master sent no
    // load time.
    if (isQuickGame && !loadCalled) StartCoroutine(WaitForConnectionRoutine());
}

void LobyPhoton::OnDisconnected() {
    joiningLobby = false;
}

void LobyPhoton::SetSyncLoadTime(double loadTime) {
    syncLoadTime = loadTime;
}

void LobyPhoton::CheckPlayerCount() {
    const engine::RealtimeRoom* room = Realtime::CurrentRoom();
    if (!room) return;
    if (Realtime::IsMessageQueueRunning() && Realtime::OtherPlayersCount() >= 1) {
        Realtime::SetBackgroundTimeout(kBackgroundTimeout);
        if (Realtime::IsMasterClient()) {
            if (syncLoadTime == 0.0) {
                // With network time 100.0 the master picks 102.0, and each client loads on its
                // first check at or after 102.0. The delay gives the call time to reach the other
                // player.
                syncLoadTime = Realtime::Time() + kLoadDelaySeconds;
                if (lobbyView)
                    lobbyView->RPC("SetSyncLoadTime", engine::RpcTarget::OthersBuffered,
                                   {syncLoadTime});
                // Nobody else may join a room whose duel is agreed.
                Realtime::SetRoomOpen(false);
                return;
            }
        } else if (syncLoadTime == 0.0) {
            const float now = engine::Time::time();
            // The negative value means that no wait is running, so only the first such frame sets
            // the start. Seen first at 20.0, the room is left at 25.0 or later.
            if (waitingForLoadTimeSince_ < 0.0f) waitingForLoadTimeSince_ = now;
            if (now - waitingForLoadTimeSince_ >= kLoadTimeWaitSeconds) {
                waitingForLoadTimeSince_ = -1.0f;
                createNext_ = true;
                Realtime::LeaveRoom();
            }
            return;
        }
        if (loadCalled) return;
        if (Realtime::Time() >= syncLoadTime) LoadMultiMain();
        return;
    }
    // For example, with randomBotTime at 17.5 and the room joined at 100.0, the bot may sit down
    // from 117.5 on.
    if (IsQuickRoom(*room) && engine::Time::time() - joinRoomTime >= randomBotTime) BotTakesSeat();
}

bool LobyPhoton::IsQuickRoom(const engine::RealtimeRoom& room) const {
    return room.visible || isQuickGame;
}

void LobyPhoton::BotTakesSeat() {
    // Closed first, so that no real player takes the seat while the duel with the bot is being set
    // up.
    Realtime::SetRoomOpen(false);
    InventoryController* inventory = InventoryController::instance();
    if (!inventory) return;
    inventory->multiPlayWithBot = true;
    auto& pool = inventory->multiAvailableBotNames;
    // The pool must be filled before the draw, because k indexes it directly.
    if (pool.empty()) inventory->InitializeMultiAvailableBotNames();
    const int k = engine::Random::Range(0, static_cast<int>(pool.size()));
    inventory->multiEnemyName = pool[static_cast<std::size_t>(k)];
    // About one time in ten the bot gets a numbered player name and the drawn name stays in the
    // pool. Otherwise the name is removed, so it cannot come up again until the pool is refilled.
    if (engine::Random::value() < kBotNameRenameChance)
        inventory->multiEnemyName = RandomPlayerName();
    else
        pool.erase(pool.begin() + k);
    // The list lives in the inventory, so items of an earlier bot duel would otherwise stay in
    // front of the new five.
    inventory->multiBotItems.clear();
    for (int bound : kBotItemBounds)
        inventory->multiBotItems.push_back(engine::Random::Range(0, bound));
    loadCalled = true;
    Realtime::LoadLevel("MultiMain");
}

void LobyPhoton::LoadMultiMain() {
    loadCalled = true;
    // Stopped before loading, so that messages for the duel are not handled while its scene is
    // still missing. SceneEntryRoutine in the duel scene starts the queue again.
    Realtime::SetMessageQueueRunning(false);
    Realtime::SetSendRate(kDuelRate);
    Realtime::SetSerializationRate(kDuelRate);
    // The inventory may still carry the flag of an earlier bot duel, which would make the duel
    // scene treat this one as such.
    if (InventoryController* inventory = InventoryController::instance())
        inventory->multiPlayWithBot = false;
    Realtime::LoadLevel("MultiMain");
}

void LobyPhoton::ButtonHome() {
    if (SoundController* sounds = SoundController::instance()) sounds->PlayButtonClickSound(0.0f);
    if (Realtime::IsConnected()) Realtime::Disconnect();
    engine::SceneManager::LoadScene("MainMenu");
    if (AdController* ads = AdController::instance()) ads->BannerShow();
}

void LobyPhoton::SetStatus(std::string_view key) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    engine::Text* line = isQuickGame ? quickStatusText.get() : friendStatusText.get();
    if (line && texts) line->text = texts->GetText(key);
}
