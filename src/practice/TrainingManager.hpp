#pragma once

#include "archery/ArcherBow.hpp"
#include "core/ItemTypes.hpp"
#include "core/SingletonBehaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Template.hpp"
#include "platform/render/Sprite.hpp"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class CircleCollider2D;
class Slider;
} // namespace engine

// The controller of the training range "Training": a straw dummy takes the game's zone
// damage, burns under flaming arrows, fades out at 0 and stands again; the player raises a
// shield a limited number of times per dummy. The range keeps its own equipment, set by the
// training panel; nothing is stored, counted or paid.
class TrainingManager : public SingletonBehaviour<TrainingManager>, public ArcherBow {
  public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    template <class T> using Ref = engine::Ref<T>;

    // The dummy: a root tagged "Enemy" whose children carry the head, body and leg zones.
    const engine::Template* samanAdamPrefab = nullptr;
    std::vector<Ref<engine::GameObject>> spawnPoints;
    // The bow shown now; replaced by a new one from a template on every pull state. Its
    // children: "Arrow" (with "fireAnim" and "strongAnim"), "upperArmRight",
    // "lowerArmRight", "handRight".
    Ref<engine::GameObject> playerBow;
    // The draw-from-quiver object, with a child "arrow".
    const engine::Template* playerStartArrow = nullptr;
    std::array<const engine::Template*, 3> arrowPrefabs{}; // by ArrowType
    // [0] empty and pull 1, [1] pull 2, [2] pull 3, [3] pull 4, [4] shield raised.
    std::array<const engine::Template*, 5> playerBowPrefabs{};
    const engine::Template* playerBowChukonu = nullptr;
    // The waiting arrow's sprite per bow look index (bow number minus 1).
    std::vector<SpritePtr> arrowRightSprites;
    Ref<engine::GameObject> playerHead;
    Ref<engine::Slider> samanHealthSlider;
    // The shield (hidden while down, with a circle collider), the object carrying its
    // ShieldTimer, and the warning shown when aiming under a blocking shield.
    Ref<engine::GameObject> shield, shieldTimer, shieldWaitWarning;

    const engine::Template* arrowPrefab = nullptr;
    Ref<engine::GameObject> samanAdam;
    // The arrow waiting on the bow, or the one shot last.
    Ref<engine::GameObject> activeArrow;
    // The panel's sprite sets are used at this index; -1 keeps the templates' own sprites.
    int activeArrowSpriteIndex = -1;
    CharacterType currentCharacter = CharacterType::Standard;
    BowType currentBow = BowType::Standard;
    ArrowType currentArrow = ArrowType::Standard;
    ShieldType currentShield = ShieldType::Standard;
    ItemType currentItem = ItemType::None;
    Ref<engine::CircleCollider2D> shieldCollider;
    // Shield raises left for the dummy standing now.
    int shieldUse = 1;
    // Seconds of the draw-from-quiver animation; also the arrow's lock time.
    float arrowStartAnimTime = 1.0f;
    int samanHealth = 100;
    bool dying = false;
    bool isSadakAnimPlaying = false;
    bool isNonPermeableShieldActive = false;
    // The panel's help screen is open.
    bool isGamePaused = false;

    static constexpr int kHeadDamage = 100;
    static constexpr int kBodyDamage = 50;
    static constexpr int kLegDamage = 34;
    static constexpr float kBurnStepSeconds = 0.06f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kFadeAlpha = 0.1f;
    // A shield touch counts only below this height (world units): the panel sits above.
    static constexpr float kShieldTouchMaxY = 1.7f;

    engine::GameObject* PlayerBow() const { return playerBow.get(); }
    engine::GameObject* Shield() const { return shield.get(); }
    engine::GameObject* ShieldWaitWarning() const { return shieldWaitWarning.get(); }
    float ArrowStartAnimTime() const { return arrowStartAnimTime; }
    bool IsNonPermeableShieldActive() const { return isNonPermeableShieldActive; }
    bool IsGamePaused() const { return isGamePaused; }

    // The hit zones: the zone's sound, then 100, 50 or 34 damage.
    void HeadShot();
    void BodyShot();
    void LegShot();

    // Bow looks by pull state; under a blocking shield they (and the turn) do nothing.
    void BowEmpty() override;
    void BowPull1() override;
    void BowPull2() override;
    void BowPull3() override;
    void BowPull4() override;
    void BowPullShieldActive() override;
    // Turns the bow to q, the head half way, and moves the waiting arrow onto the bow.
    void ChangeBowRotation(engine::Quaternion q) override;
    engine::GameObject* BowArrow() const override;
    // A new arrow of that power on the bow.
    void ChangeArrowType(ArrowType newType);
    // Gives the waiting arrow the sprite of the current bow look.
    void ChangeActiveArrowSprite();

    // A new dummy at a random spawn point, with the shield raises it brings.
    void InstantiateSamanAdam();
    // The next arrow on the bow, drawn from the quiver.
    void InstantiatePlayerArrow();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void SetTryItem();
    void Shot(int damage);
    void HandleShieldTouches();
    bool ArrowWanted() const;
    // Replaces the bow by one from the template, wearing the panel's sprite set of that pull
    // look (1 to 4) at the bow look index.
    void ReplaceBow(const engine::Template* bowTemplate, int look);
    void ShowArrowPower(engine::GameObject& bow) const;
    void SetBowChildrenShown(bool shown);
    void SetSamanAlpha(float alpha);

    engine::Routine FlamedArrowShotRoutine();
    engine::Routine KillSamanRoutine();
    engine::Routine ShieldActiveRoutine();
    engine::Routine SadakAnimationRoutine();
};
