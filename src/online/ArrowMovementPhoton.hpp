#pragma once

#include "archery/ArrowBody.hpp"
#include "archery/PullModel.hpp"
#include "archery/TrajectoryPreview.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/realtime/NetworkView.hpp"
#include "platform/realtime/RealtimeStream.hpp"

#include <string>

namespace engine {
class Collider2D;
class Rigidbody2D;
} // namespace engine

// The behaviour of every networked arrow. The owner's copy is the player's arrow: drag
// aiming in the left half, four pull states, the preview, the throw and the hits, each hit
// applied here and sent to the other side. The other copy is a puppet: unseen on the
// owner's bow, it follows the owner's streamed flight in mirror image, turns the opponent's
// bow and head while nocked, and shows once "ArrowThrown" arrives.
class ArrowMovementPhoton : public ArrowBody, public engine::StreamObserver {
  public:
    PullModel pull;
    engine::Vector3 touchStartPos, touchEndPos;
    float throwInterval = 1.0f;
    int bowState = 0;
    float trajectorySpeed = 0.0f;
    TrajectoryPreview lrList;
    // The copy's interpolation between stream packets.
    float lastSynchronizationTime = 0.0f, syncDelay = 0.0f, syncTime = 0.0f;
    engine::Vector2 syncStartPosition, syncEndPosition;

    // "Arrow_" + a number in [1.1, 100.1] + "AA" + one in [0, 1]: the name the hit calls carry.
    static std::string ArrowName();
    bool isMine() const;
    void OnSerializeView(engine::RealtimeStream& stream) override;

  protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDestroy() override;

  private:
    void OwnerStep();
    void ReadPointer();
    void Drag(engine::Vector3 at);
    void Release(engine::Vector3 at);
    void Turn();
    void DrawPreview();
    void ThrowArrow();
    void Send(std::string_view method, std::vector<engine::NetValue> args = {});
    void ThrownByOwner();

    engine::Ref<engine::NetworkView> view_;
};
