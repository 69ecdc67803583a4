#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/realtime/NetworkView.hpp"
#include "platform/realtime/RealtimeStream.hpp"

#include <string>
#include <vector>

// The behaviour of the network object "MultiSerializer": the duel's remote calls in both
// directions and the stream of the bow's pull state. Every receiver hands the call to the
// receiving client's duel controller and drops it when there is none.
class MultiSerializerScript : public engine::Behaviour, public engine::StreamObserver {
  public:
    // Stream ticks since the last written pull state.
    int serializeCounter = 0;

    void SendCurrentItemsRPC(const std::vector<int>& items);
    // "SetEnemyStartPosition" and then "SetEnemyName".
    void SendPlayerPosAndNAmeRPC(engine::Vector3 pos, const std::string& pName);
    void SendPosAndNameRequestRPC();
    void SendPlayerKilledRPC();
    void SendRematchRPC(bool accept);

    // Writes the pull state on every third tick while the duel runs; reads it into the
    // opponent's bow.
    void OnSerializeView(engine::RealtimeStream& stream) override;

  protected:
    void Awake() override;

  private:
    void Send(std::string_view method, std::vector<engine::NetValue> args = {});
    engine::Ref<engine::NetworkView> view_;
};
