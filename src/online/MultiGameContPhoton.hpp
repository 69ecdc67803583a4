#pragma once

#include "core/SingletonBehaviour.hpp"
#include "online/DuelLooks.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/render/Gradient.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class DuelRounds;
class MultiSerializerScript;

namespace engine {
class Rigidbody2D;
}

// The controller of the duel scene "MultiMain": builds the duel, holds both figures, their
// health, the scores and the flags, and is the one place the network messages reach the duel.
// Each client is "player" (left) and sees the other as "enemy" (right); messages are sent
// from the sender's side and mirrored by the receiver.
class MultiGameContPhoton : public SingletonBehaviour<MultiGameContPhoton> {
  public:
    // The longest opponent name shown; longer received names are cut.
    static constexpr std::size_t kMaxEnemyNameBytes = 24;
    static constexpr std::string_view kSerializerTemplate = "MultiSerializer";

    // Scene data.
    engine::Ref<engine::GameObject> sureLeaveScreen;
    const engine::Template* botContPrefab = nullptr;
    engine::Ref<engine::Text> countDownText;
    engine::Ref<engine::Text> playerNameText, enemyNameText;
    const engine::Template* playerPrefab = nullptr;
    const engine::Template* enemyPrefab = nullptr;
    engine::Ref<engine::GameObject> player, enemy;
    engine::Ref<engine::GameObject> playerBow, enemyBow, playerHead, enemyHead;
    // Bow objects for pull states 1-4, and where on its figure each side's bow sits.
    std::array<const engine::Template*, 4> playerBowPrefabs{}, enemyBowPrefabs{};
    engine::Vector3 playerBowLocal, enemyBowLocal;
    // Networked arrow templates by arrow kind (names the same on both clients).
    std::vector<std::string> arrowPrefabs;
    const engine::Template* playerStartArrow = nullptr;
    engine::Ref<engine::Slider> playerHealthSlider, enemyHealthSlider;
    engine::Ref<engine::Image> playerHealthSliderFill;
    engine::Gradient playerHealthSliderFillColor;
    engine::Ref<engine::Text> playerScoreText, enemyScoreText;
    engine::Ref<engine::GameObject> gameOverScreen;
    engine::Ref<engine::Text> gameOverText, coinEarnedText;
    engine::Ref<engine::GameObject> tickImage;
    engine::Ref<engine::GameObject> rematchScreen;
    engine::Ref<engine::Text> rematchText;
    DuelLooks looks;

    // Tuning.
    float arrowStartAnimTime = 1.0f;
    int rounds = 10;

    // Run-time state.
    int playerHealth = 100, enemyHealth = 100;
    int playerScore = 0, enemyScore = 0;
    engine::Vector3 playerPos, enemyPos;
    std::string arrowPrefab;
    engine::Ref<engine::GameObject> activeArrow;
    std::vector<engine::Ref<engine::GameObject>> playerArrows;
    engine::Ref<engine::GameObject> pstart;
    std::uint8_t bowState = 0;
    bool isGameOver = false, isGamePaused = false, isPlayerDying = false, isEnemyDying = false;
    int fixedCounter = 0;
    engine::Ref<MultiSerializerScript> ms;
    float playTimeStart = 0.0f;
    bool rematchRPCreceived = false, rematchAcceptedByEnemy = false;
    int enemyBowType = 0, enemyHelmetType = 0, enemyArmorType = 0, enemyArrowType = 0,
        enemyShieldType = 0;
    engine::Ref<engine::Rigidbody2D> lastShotEnemyPart, lastShotPlayerPart;
    std::string lastArrowName, lastEnemyArrowName;
    engine::Ref<DuelRounds> rounds_;

    engine::GameObject* PlayerHead() const { return playerHead.get(); }
    const std::string& ArrowPrefab() const { return arrowPrefab; }
    engine::Vector3 PlayerPos() const { return playerPos; }
    float ArrowStartAnimTime() const { return arrowStartAnimTime; }
    bool IsGameOver() const { return isGameOver; }
    bool IsGamePaused() const { return isGamePaused; }
    std::uint8_t BowState() const { return bowState; }
    engine::GameObject* PlayerBow() const { return playerBow.get(); }
    engine::GameObject* EnemyBow() const { return enemyBow.get(); }
    engine::GameObject* EnemyHead() const { return enemyHead.get(); }
    int EnemyBowType() const { return enemyBowType; }
    int EnemyArrowType() const { return enemyArrowType; }

    // The opponent's own figure position arrives (or the bot places itself): shown mirrored.
    void SetEnemyStartPosition(engine::Vector3 pos);
    void SetEnemyName(const std::string& eName);
    // Takes the opponent's equipment when it is exactly five values inside their kinds;
    // the looks are put on again in any case.
    void EnemyCurrentItemsListReceived(const std::vector<int>& items);
    void PosAndNameReqReceived();
    // The opponent's client saw this player die (ignored while already dying).
    void PlayerKilled();
    void ReceivedRematchRPC(bool accept);
    // Hits by the player's own arrow on the opponent, and by the opponent's (or the bot's)
    // on the player. Body and leg share one memory of the last arrow per figure.
    void EnemyHeadShot();
    void EnemyBodyShot(const std::string& aName);
    void EnemyLegShot(const std::string& aName);
    void PlayerHeadShot();
    void PlayerBodyShot(const std::string& aName);
    void PlayerLegShot(const std::string& aName);
    // While an own arrow reports its hit, the kill the hit causes waits: the hit goes out
    // before "PlayerKilled" and before the kill destroys the arrow.
    class HitReport {
      public:
        explicit HitReport(MultiGameContPhoton& duel);
        ~HitReport();
        HitReport(const HitReport&) = delete;
        HitReport& operator=(const HitReport&) = delete;

      private:
        MultiGameContPhoton& duel_;
    };
    void SetLastShotEnemyPart(engine::Rigidbody2D* rb);
    void SetLastShotPlayerPart(engine::Rigidbody2D* rb);
    void CoinAdd(int n);
    void ButtonRematchTick();
    void ButtonRematchCross();
    // The opponent's aim from its arrow's stream: bow by -z, head by -z/2 (z in (-180, 180]).
    void ChangeEnemyBowRotation(float syncRotation);
    void AddPlayTimeOnce();
    void SetRandomPosition();
    void InstantiatePlayerArrow();

    void ButtonHome();
    void ButtonSureLeaveScreenYes();
    void ButtonSureLeaveScreenNo();

    // The figures' equipment and bow poses.
    void SetCurrentItems();
    void SetCurrentItemsEnemy();
    void BowPull(int state);
    void BowPullEnemy(int state);
    void BowPull1() { BowPull(1); }
    void BowPull2() { BowPull(2); }
    void BowPull3() { BowPull(3); }
    void BowPull4() { BowPull(4); }
    void BowPullEnemy1() { BowPullEnemy(1); }
    void BowPullEnemy2() { BowPullEnemy(2); }
    void BowPullEnemy3() { BowPullEnemy(3); }
    void BowPullEnemy4() { BowPullEnemy(4); }
    // The aim: the bow takes the rotation, the head about half of it.
    void ChangeBowRotation(engine::Quaternion q);

    bool IsBotDuel() const;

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
    engine::Routine LeaveRoomRoutine();
    engine::Routine EnemyLeftRoomRoutine(bool connectionLost);
    engine::Routine OutOfRoomThenLobby(float firstWait);
    void ShowGameOver(std::string_view key, bool tick);
    void EnemyHit(int damage, const std::string& aName, std::string_view part);
    void PlayerHit(int damage, const std::string& aName, std::string_view part);
    void PlaceBar(const engine::Ref<engine::Slider>& bar, engine::Vector3 world);
    void SendPositionAndName();
    std::string StoredName() const;
    void KillEnemyUnlessDying();

    bool playTimeAdded_ = false;
    int killHolds_ = 0;
    bool killHeld_ = false;
};
