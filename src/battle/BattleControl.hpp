#pragma once

#include "archery/ArcherBow.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Routine.hpp"

#include <string_view>

namespace engine {
class Behaviour;
class GameObject;
class Rigidbody2D;
} // namespace engine

struct BattleData;

// What the battle's pieces (arrows, archers, zones, the overlay, the campaign managers) and the
// controller's own collaborators call on the battle's controller, without knowing it.
class BattleControl : public ArcherBow {
  public:
    // The controller of the running battle; nullptr outside the battle.
    static BattleControl* Current();
    ~BattleControl() override = default;

    virtual BattleData& Data() = 0;
    virtual const BattleData& Data() const = 0;
    // The behaviour that runs the battle's routines and timed calls.
    virtual engine::Behaviour& Host() = 0;

    // The player.
    virtual int MaxHealth() const = 0;
    virtual bool NonPermeableShieldUp() const = 0;
    virtual void SetCurrentItems() = 0;
    virtual void InstantiatePlayerArrow() = 0;
    virtual void RenewShieldUses() = 0;
    virtual void DropShield() = 0;
    virtual void HeadShotPlayer(engine::Rigidbody2D* rb) = 0;
    virtual void BodyShotPlayer(engine::Rigidbody2D* rb) = 0;
    // A small dragon's fire reached the player's head or body: a body hit.
    virtual void FireShotPlayer(engine::Rigidbody2D* rb) = 0;
    virtual void LegShotPlayer(engine::Rigidbody2D* rb) = 0;
    virtual void BatCollide() = 0;
    // A fireball of the boss dragon reached one of the player's zones.
    virtual void DragonFlameCollide() = 0;
    virtual void PlayerHealthPotion() = 0;
    virtual void PlayerCoinCase(engine::GameObject& coin) = 0;
    virtual void PlayerShotHelmet(engine::GameObject& helmet) = 0;
    virtual void CreateNewHelmet() = 0;
    virtual void StartRegenerationIfDue() = 0;
    virtual engine::Routine HeadShotTextAnimRoutine(engine::GameObject& go) = 0;

    // The wallet.
    virtual void CoinAdd(int n) = 0;
    virtual void DiamondAdd(int n) = 0;
    virtual void CoinRemove(int n) = 0;

    // Waves and kills.
    virtual void InstantiateActiveEnemies() = 0;
    virtual void InstantiateCampaignEnemy(std::string_view type) = 0;
    virtual void KillEnemy(int spawnIndex, std::string_view enemyKind, float bat2ManRatio) = 0;
    virtual void OpenNewEnemy(std::string_view type) = 0;
    virtual bool OnDragonLevel() const = 0;
    virtual void ResetEnemyArrows() = 0;

    // The end of the battle and the saved battle.
    virtual void ContinueGame(bool videoAd) = 0;
    virtual void ContinueGameAfterDiamondPayment() = 0;
    virtual void GiveX2CoinsAfterVideoAd() = 0;
    virtual void GameOverScreenShow() = 0;
    virtual void ContinueScreenActivate() = 0;
    virtual engine::Routine GameOverRoutine() = 0;
    virtual engine::Routine CountdownRoutine() = 0;
    virtual void SaveState() = 0;
    virtual void SaveStateCampaign() = 0;

  protected:
    BattleControl() = default;
    BattleControl(const BattleControl&) = default;
    BattleControl& operator=(const BattleControl&) = default;
    // Makes this the running battle's controller while host lives.
    void BecomeCurrent(engine::Behaviour& host);
};
