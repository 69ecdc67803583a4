#pragma once

#include "battle/BattleControl.hpp"
#include "battle/BattleData.hpp"
#include "core/SingletonBehaviour.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Routine.hpp"

#include <memory>
#include <string_view>

class BattleClock;
class BattleEnd;
class BattleSaver;
class BowLooks;
class NewKindCard;
class PlayerGifts;
class PlayerVitals;
class ShieldControl;
class WaveDirector;

// The controller of the battle scene "SingleMain", for the endless battle and every campaign
// level: start-up and the per-frame step; the rest it hands to the collaborators it owns (the
// waves, the player's vitals, shield, bow looks and gifts, the new-kind card, the clock, the
// end of the battle, the saved battle). Its scene data and shared state are BattleData's;
// the battle's pieces reach it as BattleControl.
class GameManager : public SingletonBehaviour<GameManager>,
                    public BattleData,
                    public BattleControl {
  public:
    GameManager();
    ~GameManager() override;

    BattleData& Data() override { return *this; }
    const BattleData& Data() const override { return *this; }
    engine::Behaviour& Host() override { return *this; }

    int MaxHealth() const override;
    bool NonPermeableShieldUp() const override;
    engine::GameObject* BowArrow() const override;

    // Wallet: adds to or takes from the stored balances (no check on CoinRemove).
    void CoinAdd(int n) override;
    void DiamondAdd(int n) override;
    void CoinRemove(int n) override;
    // Puts the inventory's current equipment on the player.
    void SetCurrentItems() override;
    // Makes the next arrow and plays the quiver draw.
    void InstantiatePlayerArrow() override;

    // Bow visuals by pull state; none of them changes anything while a non-permeable shield
    // is up, except BowPullShieldActive.
    void BowEmpty() override;
    void BowPull1() override;
    void BowPull2() override;
    void BowPull3() override;
    void BowPull4() override;
    void BowPullShieldActive() override;
    // Turns the bow to q and the head part of the way, and moves the current arrow to the
    // bow's arrow spot.
    void ChangeBowRotation(engine::Quaternion q) override;

    // A wave is due: spawns the next wave when every spawn point is free and no bat flies.
    void InstantiateActiveEnemies() override;
    // One campaign enemy by kind name, or bats in its place by the level's chance.
    void InstantiateCampaignEnemy(std::string_view type) override;
    // One flying creature (bat, raven or small dragon).
    void InstantiateBat();
    // One archer at a random free spawn point (or the next saved one).
    void InstantiateEnemy(const engine::Template* enemy);
    // The campaign boss dragon; it holds spawn point 0.
    void InstantiateDragon();
    int GetRandomSpawnPointIndex();
    // The one-time card of a new enemy kind: freezes the battle until a button is pressed.
    void OpenNewEnemy(std::string_view type) override;
    void CloseNewEnemy();
    void CloseNewEnemyOpenShop();
    // Books a death ("archer", "bat" or "dragon") and asks for the next wave after a delay.
    void KillEnemy(int spawnIndex, std::string_view enemyKind, float bat2ManRatio) override;
    bool OnDragonLevel() const override;

    // Damage to the player from the hit zones and the enemies' weapons; rb is the part hit.
    void HeadShotPlayer(engine::Rigidbody2D* rb) override;
    void BodyShotPlayer(engine::Rigidbody2D* rb) override;
    void FireShotPlayer(engine::Rigidbody2D* rb) override;
    void LegShotPlayer(engine::Rigidbody2D* rb) override;
    void DragonFlameCollide() override;
    void BatCollide() override;
    void StartRegenerationIfDue() override;
    // Drinks a potion: health climbs back to the bar's maximum.
    void PlayerHealthPotion() override;
    // A shot coin case flies to the coin counter and pays.
    void PlayerCoinCase(engine::GameObject& coin) override;
    // Puts a helmet gift on the player's head.
    void PlayerShotHelmet(engine::GameObject& helmet) override;
    // Makes and puts on a new helmet of the current kind.
    void CreateNewHelmet() override;
    // The gift of the 10-second timer: a coin case, a helmet or a potion.
    void InstantiateGift();
    void RenewShieldUses() override;
    void DropShield() override;

    // The saved battle.
    void SaveState() override;
    void SaveStateCampaign() override;
    void LoadState();
    void LoadStateCampaign();

    // After the player's death: the continue screen with its 3 s countdown, the revive for
    // coins (250, doubled with each revive), diamonds or a video, the double-coins offer and
    // the game-over screen with the battle's statistics.
    void ContinueScreenActivate() override;
    // A revive for a video (counted once the video pays; one closed unpaid brings the
    // continue screen back) or for coins (the diamonds popup when they are short).
    void ContinueGame(bool videoAd) override;
    void ContinueGameAfterDiamondPayment() override;
    void X2CoinsScreenShow();
    void GiveX2CoinsAfterVideoAd() override;
    void GameOverScreenShow() override;
    void ResetEnemyArrows() override;

    // The 3-2-1 countdown (3 s).
    engine::Routine CountdownRoutine() override;
    // The death sequence: the battle is over for the player.
    engine::Routine GameOverRoutine() override;
    engine::Routine HeadShotTextAnimRoutine(engine::GameObject& go) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Routine StartUp();
    void LoadTemplates();

    std::unique_ptr<WaveDirector> waves_;
    std::unique_ptr<NewKindCard> newKindCard_;
    std::unique_ptr<PlayerVitals> vitals_;
    std::unique_ptr<ShieldControl> shieldControl_;
    std::unique_ptr<BowLooks> bowLooks_;
    std::unique_ptr<PlayerGifts> gifts_;
    std::unique_ptr<BattleClock> clock_;
    std::unique_ptr<BattleEnd> end_;
    std::unique_ptr<BattleSaver> saver_;
};
