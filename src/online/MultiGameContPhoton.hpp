#pragma once

#include "core/SingletonBehaviour.hpp"
#include "online/DuelControl.hpp"
#include "online/DuelData.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Vector3.hpp"

#include <string>
#include <vector>

class DuelExit;
class DuelRounds;

// The controller of the duel scene "MultiMain": builds the duel, holds both figures, their
// health, the scores and the flags, and is the one place the network messages reach the duel.
// Each client is "player" (left) and sees the other as "enemy" (right); messages are sent
// from the sender's side and mirrored by the receiver.
class MultiGameContPhoton : public SingletonBehaviour<MultiGameContPhoton>,
                            public DuelData,
                            public DuelControl {
  public:
    // The longest opponent name shown; longer received names are cut.
    static constexpr std::size_t kMaxEnemyNameBytes = 24;
    static constexpr std::string_view kSerializerTemplate = "MultiSerializer";

    engine::GameObject* PlayerHead() const override { return playerHead.get(); }
    const std::string& ArrowPrefab() const { return arrowPrefab; }
    engine::Vector3 PlayerPos() const override { return playerPos; }
    float ArrowStartAnimTime() const override { return arrowStartAnimTime; }
    bool IsGameOver() const override { return isGameOver; }
    bool IsGamePaused() const override { return isGamePaused; }
    std::uint8_t BowState() const override { return bowState; }
    engine::GameObject* PlayerBow() const { return playerBow.get(); }
    engine::GameObject* EnemyBow() const override { return enemyBow.get(); }
    engine::GameObject* EnemyHead() const override { return enemyHead.get(); }
    int EnemyBowType() const override { return enemyBowType; }
    int EnemyArrowType() const override { return enemyArrowType; }

    // The opponent's own figure position arrives (or the bot places itself): shown mirrored.
    void SetEnemyStartPosition(engine::Vector3 pos) override;
    void SetEnemyName(const std::string& eName) override;
    // Takes the opponent's equipment when it is exactly five values inside their kinds;
    // the looks are put on again in any case.
    void EnemyCurrentItemsListReceived(const std::vector<int>& items) override;
    void PosAndNameReqReceived() override;
    // The opponent's client saw this player die (ignored while already dying).
    void PlayerKilled() override;
    void ReceivedRematchRPC(bool accept) override;
    // Hits by the player's own arrow on the opponent, and by the opponent's (or the bot's)
    // on the player. Body and leg share one memory of the last arrow per figure.
    void EnemyHeadShot() override;
    void EnemyBodyShot(const std::string& aName) override;
    void EnemyLegShot(const std::string& aName) override;
    void PlayerHeadShot() override;
    void PlayerBodyShot(const std::string& aName) override;
    void PlayerLegShot(const std::string& aName) override;
    void SetLastShotEnemyPart(engine::Rigidbody2D* rb) override;
    void SetLastShotPlayerPart(engine::Rigidbody2D* rb) override;
    void CoinAdd(int n) override;
    void ButtonRematchTick();
    void ButtonRematchCross();
    // The opponent's aim from its arrow's stream: bow by -z, head by -z/2 (z in (-180, 180]).
    void ChangeEnemyBowRotation(float syncRotation) override;
    void AddPlayTimeOnce() override;
    void SetRandomPosition() override;
    void InstantiatePlayerArrow() override;

    DuelData& Data() override { return *this; }
    engine::Ref<DuelRounds> rounds_;
    engine::Ref<DuelExit> exit_;

    void ButtonHome();
    void ButtonSureLeaveScreenYes();
    void ButtonSureLeaveScreenNo();

    // The figures' equipment and bow poses.
    void SetCurrentItems() override;
    void SetCurrentItemsEnemy() override;
    void BowPull(int state) override;
    void BowPullEnemy(int state) override;
    void BowPull1() { BowPull(1); }
    void BowPull2() { BowPull(2); }
    void BowPull3() { BowPull(3); }
    void BowPull4() { BowPull(4); }
    void BowPullEnemy1() { BowPullEnemy(1); }
    void BowPullEnemy2() { BowPullEnemy(2); }
    void BowPullEnemy3() { BowPullEnemy(3); }
    void BowPullEnemy4() { BowPullEnemy(4); }
    // The aim: the bow takes the rotation, the head about half of it.
    void ChangeBowRotation(engine::Quaternion q) override;

    bool IsBotDuel() const override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;

  private:
    engine::Routine SceneEntryRoutine();
    engine::Routine Anim321Routine();
    engine::Routine Anim321PartRoutine(std::string text);
    engine::Routine SadakAnimationRoutine();
    void EnemyHit(int damage, const std::string& aName, std::string_view part);
    void PlayerHit(int damage, const std::string& aName, std::string_view part);
    void PlaceBar(const engine::Ref<engine::Slider>& bar, engine::Vector3 world);
    void SendPositionAndName();
    std::string StoredName() const;
    void KillEnemyUnlessDying();
    void HoldKills(bool hold) override;

    bool playTimeAdded_ = false;
    int killHolds_ = 0;
    bool killHeld_ = false;
};
