/*
 * Carries the duel's remote calls and the bow's pull state between the two clients. Awake
 * registers one handler per call name on the network view, and the Send methods pass those same
 * names and argument types to the other client, whose handler forwards them to its current duel
 * controller. The pull state takes a separate path through OnSerializeView, which both writes and
 * reads. A call's name and argument type have to agree between its handler, its sender and the
 * rules in PeerTable.
 */
#include "online/MultiSerializerScript.hpp"

#include "online/DuelControl.hpp"
#include "online/DuelData.hpp"
#include "platform/engine/GameObject.hpp"

using engine::RpcCall;

namespace {

// Every third stream tick carries the pull state.
constexpr int kTicksPerWrite = 3;

DuelControl* Duel() {
    return DuelControl::Current();
}

} // namespace

// Without a network view on the same object nothing is registered, and Send later drops its calls
// silently.
void MultiSerializerScript::Awake() {
    view_ = GetComponent<engine::NetworkView>();
    if (!view_) return;
    view_->Observe(*this, *this);
    // Unlike the other calls with an argument, this one reaches the duel even when the array can't
    // be read: it passes an empty list.
    view_->RegisterRpc("CurrentItems", [](const RpcCall& call) {
        const auto* items = call.Arg<std::vector<std::int32_t>>(0);
        if (DuelControl* duel = Duel())
            duel->EnemyCurrentItemsListReceived(
                items ? std::vector<int>(items->begin(), items->end()) : std::vector<int>{});
    });
    view_->RegisterRpc("SetEnemyStartPosition", [](const RpcCall& call) {
        const auto* pos = call.Arg<relay::Vec3f>(0);
        if (DuelControl* duel = Duel(); duel && pos)
            duel->SetEnemyStartPosition({pos->x, pos->y, pos->z});
    });
    view_->RegisterRpc("SetEnemyName", [](const RpcCall& call) {
        const auto* name = call.Arg<std::string>(0);
        if (DuelControl* duel = Duel(); duel && name) duel->SetEnemyName(*name);
    });
    view_->RegisterRpc("PosAndNameReqReceived", [](const RpcCall&) {
        if (DuelControl* duel = Duel()) duel->PosAndNameReqReceived();
    });
    view_->RegisterRpc("PlayerKilled", [](const RpcCall&) {
        if (DuelControl* duel = Duel()) duel->PlayerKilled();
    });
    view_->RegisterRpc("Rematch", [](const RpcCall& call) {
        const bool* accept = call.Arg<bool>(0);
        if (DuelControl* duel = Duel(); duel && accept) duel->ReceivedRematchRPC(*accept);
    });
}

void MultiSerializerScript::Send(std::string_view method, std::vector<engine::NetValue> args) {
    if (view_) view_->RPC(method, engine::RpcTarget::OthersBuffered, std::move(args));
}

void MultiSerializerScript::SendCurrentItemsRPC(const std::vector<int>& items) {
    Send("CurrentItems", {std::vector<std::int32_t>(items.begin(), items.end())});
}

void MultiSerializerScript::SendPlayerPosAndNAmeRPC(engine::Vector3 pos, const std::string& pName) {
    Send("SetEnemyStartPosition", {relay::Vec3f{pos.x, pos.y, pos.z}});
    Send("SetEnemyName", {pName});
}

void MultiSerializerScript::SendPosAndNameRequestRPC() {
    Send("PosAndNameReqReceived");
}

void MultiSerializerScript::SendPlayerKilledRPC() {
    Send("PlayerKilled");
}

void MultiSerializerScript::SendRematchRPC(bool accept) {
    Send("Rematch", {accept});
}

void MultiSerializerScript::OnSerializeView(engine::RealtimeStream& stream) {
    DuelControl* duel = Duel();
    if (!duel || duel->IsGameOver() || duel->IsGamePaused()) return;
    if (stream.isWriting()) {
        // Counts 1 and 2 return unsent; count 3 writes and resets to 0. Ticks during a pause or
        // after the game are not counted, since the check above returns first.
        if (++serializeCounter % kTicksPerWrite != 0) return;
        stream.SendNext(duel->BowState());
        serializeCounter = 0;
        return;
    }
    // When no byte can be read, the opponent's bow keeps its present pose.
    const auto state = stream.ReceiveNext<std::uint8_t>();
    if (state) duel->BowPullEnemy(*state);
}
