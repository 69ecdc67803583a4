#pragma once

#include "battle/player/DamageCause.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/render/Gradient.hpp"
#include "platform/render/Sprite.hpp"

#include <array>
#include <memory>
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

// The battle's scene data and shared state under the names the battle's pieces use: what the
// scene builder hands the controller and what the controller's collaborators read and change.
struct BattleData {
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
    // Health taken from the player in this battle, by DamageCause.
    std::array<int, kDamageCauseNames.size()> damageTaken{};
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
};
