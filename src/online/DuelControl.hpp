#pragma once

#include "platform/engine/Object.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Vector3.hpp"

#include <cstdint>
#include <string>
#include <vector>

struct DuelData;

namespace engine {
class Behaviour;
class GameObject;
class Rigidbody2D;
} // namespace engine

// What the duel's pieces (the arrows and their copies, the serializer, the bot and its
// arrows, the figures' zones) and the controller's own collaborators call on the duel's
// controller, without knowing it.
class DuelControl {
  public:
    // The controller of the running duel; nullptr outside "MultiMain".
    static DuelControl* Current();
    virtual ~DuelControl() = default;

    virtual DuelData& Data() = 0;
    virtual bool IsGameOver() const = 0;
    virtual bool IsGamePaused() const = 0;
    virtual bool IsBotDuel() const = 0;
    virtual std::uint8_t BowState() const = 0;
    virtual float ArrowStartAnimTime() const = 0;
    virtual int EnemyBowType() const = 0;
    virtual int EnemyArrowType() const = 0;
    virtual engine::GameObject* PlayerHead() const = 0;
    virtual engine::GameObject* EnemyBow() const = 0;
    virtual engine::GameObject* EnemyHead() const = 0;
    virtual engine::Vector3 PlayerPos() const = 0;

    // What the opponent (or the bot) tells.
    virtual void SetEnemyStartPosition(engine::Vector3 pos) = 0;
    virtual void SetEnemyName(const std::string& eName) = 0;
    virtual void EnemyCurrentItemsListReceived(const std::vector<int>& items) = 0;
    virtual void PosAndNameReqReceived() = 0;
    virtual void PlayerKilled() = 0;
    virtual void ReceivedRematchRPC(bool accept) = 0;

    // Hits on the opponent by the own arrow, and on the player by the opponent's or the bot's.
    virtual void EnemyHeadShot() = 0;
    virtual void EnemyBodyShot(const std::string& aName) = 0;
    virtual void EnemyLegShot(const std::string& aName) = 0;
    virtual void PlayerHeadShot() = 0;
    virtual void PlayerBodyShot(const std::string& aName) = 0;
    virtual void PlayerLegShot(const std::string& aName) = 0;
    virtual void SetLastShotEnemyPart(engine::Rigidbody2D* rb) = 0;
    virtual void SetLastShotPlayerPart(engine::Rigidbody2D* rb) = 0;

    // The bows.
    virtual void BowPull(int state) = 0;
    virtual void BowPullEnemy(int state) = 0;
    virtual void ChangeBowRotation(engine::Quaternion q) = 0;
    virtual void ChangeEnemyBowRotation(float syncRotation) = 0;

    // For the controller's collaborators: placing, equipping and paying.
    virtual void SetRandomPosition() = 0;
    virtual void InstantiatePlayerArrow() = 0;
    virtual void SetCurrentItems() = 0;
    virtual void SetCurrentItemsEnemy() = 0;
    virtual void CoinAdd(int n) = 0;
    virtual void AddPlayTimeOnce() = 0;

    // While an own arrow reports its hit, the kill the hit causes waits: the hit goes out
    // before "PlayerKilled" and before the kill destroys the arrow.
    class HitReport {
      public:
        explicit HitReport(DuelControl& duel) : duel_(duel) { duel_.HoldKills(true); }
        ~HitReport() { duel_.HoldKills(false); }
        HitReport(const HitReport&) = delete;
        HitReport& operator=(const HitReport&) = delete;

      private:
        DuelControl& duel_;
    };

  protected:
    // Held kills start when the last hold is let go.
    virtual void HoldKills(bool hold) = 0;
    // The controller of the duel now running, until its host goes.
    void BecomeCurrent(engine::Behaviour& host);
};
