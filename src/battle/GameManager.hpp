#pragma once

#include "battle/BattleSnapshot.hpp"
#include "battle/enemies/EnemyType.hpp"
#include "core/ItemTypes.hpp"
#include "core/SingletonBehaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/render/Gradient.hpp"
#include "platform/render/Sprite.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class CircleCollider2D;
class Image;
class RectTransform;
class Rigidbody2D;
class Slider;
class SpriteRenderer;
class Text;
} // namespace engine

// The controller of the battle scene "SingleMain", for the endless battle and every campaign
// level: start-up, the per-frame step, the player's bow, the wallet, the waves and kills, the
// player's health, shield and gifts. Everything in the battle reaches it through instance().
class GameManager : public SingletonBehaviour<GameManager> {
  public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    using SpriteTable = std::vector<SpritePtr>;
    template <class T> using Ref = engine::Ref<T>;

    // Bow looks by BowType: at rest, and drawn to pull stages 1 to 4.
    SpriteTable bowSprites, bow1Sprites, bow2Sprites, bow3Sprites, bow4Sprites;
    // The arrow on the bow (and in the quiver draw) and the flying arrow, by BowType.
    SpriteTable arrowUpSprites, arrowRightSprites;
    // The quiver, by BowType.
    SpriteTable sadakSprites;
    SpriteTable helmetSprites; // by HelmetType
    SpriteTable armorSprites;  // by ArmorType
    // The raised shield and the shield buttons' two looks, by ShieldType.
    SpriteTable shieldSprites, shieldImageNormalSprites, shieldImagePressedSprites;

    Ref<engine::SpriteRenderer> sadakSR, playerHelmetSR, playerArmorSR, shieldSR;
    // The player's bow; replaced by a new one from a template on every pull state. Its
    // children: "Arrow" (with "fireAnim" and "strongAnim"), "upperArmRight",
    // "lowerArmRight", "handRight".
    Ref<engine::GameObject> playerBow;

    // The raised shield (tagged "Shield", with a circle collider), its countdown (with a
    // ShieldTimer) and the warning shown while aiming under a non-permeable shield.
    Ref<engine::GameObject> shield, shieldTimer, shieldWaitWarning;
    Ref<engine::Image> shieldImage, shieldImage2;

    // Enemy spawn points (at least 5) and the forces with which an enemy arrow launched along
    // (-0.5, 0.5) from each reaches the player's head and feet.
    std::vector<Ref<engine::GameObject>> spawnPoints;
    std::vector<float> headShotSpeeds, footShotSpeeds;

    Ref<engine::GameObject> continueScreen, gameoverScreen;
    // The continue screen's countdown bar (from 3 s of game time), the revive price and the
    // two revive buttons; the double-coins offer; the game-over screen's four lines.
    Ref<engine::Slider> continueSlider;
    Ref<engine::Text> continuePayCoinText;
    Ref<engine::GameObject> continueVideoAdButton, continuePayCoinButton;
    Ref<engine::GameObject> x2CoinsScreen;
    Ref<engine::Text> x2CoinsText;
    Ref<engine::Text> totalKillsText, highScoreText, coinsEarnedText, timePlayedText;
    // The player's falling copy during the death sequence.
    Ref<engine::GameObject> playerCopy;
    // Screens of the overlay that block a shield tap while shown (pause, exit dialogs,
    // offers); the overlay adds its own.
    std::vector<Ref<engine::GameObject>> overlayScreens;

    Ref<engine::Text> killCountText, countDownText;
    // The counters' places on the overlay: where coins and diamonds fly to.
    Ref<engine::RectTransform> coinPlace, diamondPlace;

    Ref<engine::Slider> playerHealthSlider;
    Ref<engine::Image> playerHealthSliderFill;
    engine::Gradient playerHealthSliderFillColor;
    // The campaign kill bar, hidden in the endless battle.
    Ref<engine::GameObject> enemyCountSlider;
    // The floating coin amount of a picked coin case.
    const engine::Template* coinGainTextPrefab = nullptr;

    // The new-kind card, its texts and pictures, and the in-battle shop it can open.
    Ref<engine::GameObject> cvsNewEnemy;
    Ref<engine::Text> txtNewEnemyName, txtNewEnemyDesc;
    Ref<engine::GameObject> sprBogatyr, sprBat, sprDragon, sprJanissary, sprKnight, sprGreen,
        sprYellow, sprRed;
    Ref<engine::GameObject> shopCanvas;

    // Templates, loaded when the battle starts.
    const engine::Template* enemyGreen = nullptr;
    const engine::Template* enemyYellow = nullptr;
    const engine::Template* enemyRed = nullptr;
    const engine::Template* enemyJanissary = nullptr;
    const engine::Template* enemyBogatyr = nullptr;
    const engine::Template* enemyTemplar = nullptr;
    const engine::Template* enemyTemplarBoss = nullptr;
    const engine::Template* enemyTemplarBossBig = nullptr;
    const engine::Template* enemyArrowStatePrefab = nullptr;
    const engine::Template* enemyBat = nullptr;
    const engine::Template* enemyDragon = nullptr;
    std::array<const engine::Template*, 3> arrowPrefabs{};     // by ArrowType
    std::array<const engine::Template*, 5> playerBowPrefabs{}; // pull states, shield pose
    const engine::Template* playerBowChukonu = nullptr;
    const engine::Template* playerStartArrow = nullptr;
    // Potion, coin case, blue and red coin case, helmet.
    std::array<const engine::Template*, 5> giftPrefabs{};

    Ref<engine::GameObject> player;
    Ref<engine::GameObject> playerHead;
    const engine::Template* arrowPrefab = nullptr;
    engine::Vector3 arrowStartPos;
    // The player's current arrow and the quiver-draw object while it plays.
    Ref<engine::GameObject> activeArrow;
    Ref<engine::GameObject> pstart;

    // From the player's death or a campaign victory until a revive.
    bool isGameOver = false;
    // Aiming is blocked (restore countdown, in-battle shop).
    bool isGamePaused = false;

    int playerHealth = 100;
    int score = 0;
    std::vector<int> availableSpawnIndexes;
    // The current wave; dead entries read empty until the next wave replaces the list.
    std::vector<Ref<engine::GameObject>> activeEnemies;
    // Spawn points of a restored battle, in saved order.
    std::vector<int> loadSPIs;

    int shieldUse = 1;
    Ref<engine::CircleCollider2D> shieldCollider;
    bool isNonPermeableShieldActive = false;

    int coinsEarned = 0;
    float continueCnt = 0.0f;
    // The battle clock's start, in seconds of game time.
    float playTimeStart = 0.0f;
    // Seconds of the quiver draw; also the arrow's throw interval.
    float arrowStartAnimTime = 1.0f;
    int sfxOn = 1;

    bool janissaryHealthRegenerating = false;
    // Game time of the last body or leg hit that counted; none yet at the start.
    float lastShotTime = -1.0f;
    Ref<engine::Rigidbody2D> lastShotPlayerPart;

    // The current bow's looks and the shield buttons' looks, set by SetCurrentItems.
    SpritePtr emptyBow, bow1, bow2, bow3, bow4;
    SpritePtr shieldImageNormalSprite, shieldImagePressedSprite;

    // Read-only views the other battle parts use.
    engine::GameObject* ActiveArrow() const { return activeArrow.get(); }
    engine::GameObject* Bow() const { return playerBow.get(); }
    engine::GameObject* Shield() const { return shield.get(); }
    engine::GameObject* ShieldWaitWarning() const { return shieldWaitWarning.get(); }
    const std::vector<float>& HeadShotSpeeds() const { return headShotSpeeds; }
    const std::vector<float>& FootShotSpeeds() const { return footShotSpeeds; }
    float ArrowStartAnimTime() const { return arrowStartAnimTime; }
    const std::vector<int>& AvailableSpawnIndexes() const { return availableSpawnIndexes; }
    bool IsNonPermeableShieldActive() const { return isNonPermeableShieldActive; }
    engine::GameObject* ContinueScreen() const { return continueScreen.get(); }
    int CoinsEarned() const { return coinsEarned; }
    engine::RectTransform* CoinPlace() const { return coinPlace.get(); }
    engine::RectTransform* DiamondPlace() const { return diamondPlace.get(); }
    engine::GameObject* GameoverScreen() const { return gameoverScreen.get(); }
    bool IsGameOver() const { return isGameOver; }
    void SetIsGameOver(bool over) { isGameOver = over; }
    bool IsGamePaused() const { return isGamePaused; }
    void SetIsGamePaused(bool paused) { isGamePaused = paused; }

    // The health bar's maximum (100, or 200 with the Bogatyr character).
    int MaxHealth() const;
    // Whether the shield is up and it is not the permeable one: the bow and aim stand still.
    bool NonPermeableShieldUp() const;
    // The current bow's "Arrow" child (the arrow lying on the bow), looked up each time.
    engine::GameObject* BowArrow() const;

    // Wallet: adds to or takes from the stored balances (no check on CoinRemove).
    void CoinAdd(int n);
    void DiamondAdd(int n);
    void CoinRemove(int n);
    // Puts the inventory's current equipment on the player.
    void SetCurrentItems();
    // Makes the next arrow and plays the quiver draw.
    void InstantiatePlayerArrow();

    // Bow visuals by pull state; none of them changes anything while a non-permeable shield
    // is up, except BowPullShieldActive.
    void BowEmpty();
    void BowPull1();
    void BowPull2();
    void BowPull3();
    void BowPull4();
    void BowPullShieldActive();
    // Turns the bow to q and the head part of the way, and moves the current arrow to the
    // bow's arrow spot.
    void ChangeBowRotation(engine::Quaternion q);

    // A wave is due: spawns the next wave when every spawn point is free and no bat flies.
    void InstantiateActiveEnemies();
    // One campaign enemy by kind name, or bats in its place by the level's chance.
    void InstantiateCampaignEnemy(std::string_view type);
    // One flying creature (bat, raven or small dragon).
    void InstantiateBat();
    // One archer at a random free spawn point (or the next saved one).
    void InstantiateEnemy(const engine::Template* enemy);
    // The campaign boss dragon; it holds spawn point 0.
    void InstantiateDragon();
    int GetRandomSpawnPointIndex();
    // The one-time card of a new enemy kind: freezes the battle until a button is pressed.
    void OpenNewEnemy(std::string_view type);
    void CloseNewEnemy();
    void CloseNewEnemyOpenShop();
    // Books a death ("archer", "bat" or "dragon") and asks for the next wave after a delay.
    void KillEnemy(int spawnIndex, std::string_view enemyKind, float bat2ManRatio);

    // Damage to the player from the hit zones and the enemies' weapons; rb is the part hit.
    void HeadShotPlayer(engine::Rigidbody2D* rb);
    void BodyShotPlayer(engine::Rigidbody2D* rb);
    void LegShotPlayer(engine::Rigidbody2D* rb);
    void DragonFlameCollide();
    void BatCollide();
    // Drinks a potion: health climbs back to the bar's maximum.
    void PlayerHealthPotion();
    // A shot coin case flies to the coin counter and pays.
    void PlayerCoinCase(engine::GameObject& coin);
    // Puts a helmet gift on the player's head.
    void PlayerShotHelmet(engine::GameObject& helmet);
    // Makes and puts on a new helmet of the current kind.
    void CreateNewHelmet();
    // The gift of the 10-second timer: a coin case, a helmet or a potion.
    void InstantiateGift();
    // Every spawn renews the shield uses of the wave and drops a raised shield.
    void RenewShieldUses();

    // The saved battle: a snapshot of the endless battle ("State...") or of a campaign level
    // ("StateCampaign...") in the stored settings, and its restore.
    void SaveState();
    void SaveStateCampaign();
    void LoadState();
    void LoadStateCampaign();

    // After the player's death: the continue screen with its 3 s countdown, the revive for
    // coins (250, doubled with each revive), diamonds or a video, the double-coins offer and
    // the game-over screen with the battle's statistics.
    void ContinueScreenActivate();
    // A revive for a video (counted once the video pays; one closed unpaid brings the
    // continue screen back) or for coins (the diamonds popup when they are short).
    void ContinueGame(bool videoAd);
    void ContinueGameAfterDiamondPayment();
    void X2CoinsScreenShow();
    void GiveX2CoinsAfterVideoAd();
    void GameOverScreenShow();
    // Every standing archer nocks a new arrow.
    void ResetEnemyArrows();

    // The 3-2-1 countdown (3 s).
    engine::Routine CountdownRoutine();
    // The death sequence: the battle is over for the player.
    engine::Routine GameOverRoutine();
    // Shows the child "headshotText" of go popping up for 0.5 s.
    engine::Routine HeadShotTextAnimRoutine(engine::GameObject& go);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Routine StartUp();
    void LoadTemplates();
    void SaveSnapshot(const std::string& prefix);
    // Score, health, coins, revives and saved spawn points; then the arrows in flight.
    void LoadSnapshot(const std::string& prefix);
    // Makes the saved enemy arrows of the last snapshot read.
    void RestoreArrows();
    bool CampaignRestoreDue() const;
    std::string CampaignPrefix() const;
    engine::Routine CountdownDigitRoutine(std::string digit);
    engine::Routine ContinueGameRoutine();
    void ContinueCountdown();
    engine::Routine SadakAnimationRoutine();
    engine::Routine KillEnemyRoutine(int spawnIndex, std::string enemyKind, float bat2ManRatio);
    engine::Routine KillCountAnimRoutine();
    engine::Routine JanissaryHealthRegenerateRoutine();
    engine::Routine PlayerHealthPotionRoutine();
    engine::Routine ShieldActiveRoutine();
    engine::Routine CoinGainAnimRoutine(engine::Vector3 position, int amount);
    engine::Routine CoinCaseAnimRoutine(Ref<engine::GameObject> coin, int amount);

    // Replaces the bow with a new one from the template, showing sprite.
    void ReplaceBow(const engine::Template* bowTemplate, const SpritePtr& sprite);
    // Shows the arrow kind's effect on the bow's arrow.
    void ShowArrowEffect(engine::GameObject& bow);
    void SetBowChildrenShown(bool shown);
    void HandleShieldTaps();
    bool ShieldTapBlocked() const;
    void DropShield();
    bool Regenerates() const;
    void StartRegenerationIfDue();
    // Health at or below zero ends the battle; otherwise the regeneration rule applies.
    void AfterDamage();
    bool CountsBodyOrLegHit();
    void SpawnBats(int count);
    bool OnDragonLevel() const;
    void HideCard();
    const engine::Template* EnemyTemplate(EnemyType type) const;

    engine::Coroutine shieldRoutine_;
    // An endless restore has read its snapshot but not yet re-made the arrows in flight.
    bool arrowsPending_ = false;
    std::vector<BattleSnapshot::Arrow> savedArrows_;
    // Game seconds left on the continue screen.
    float continueTimeLeft_ = 0.0f;
};
