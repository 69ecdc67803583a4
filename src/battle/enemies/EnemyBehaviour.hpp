#pragma once

#include "archery/HitTarget.hpp"
#include "battle/enemies/ArrowHolder.hpp"
#include "battle/enemies/EnemyType.hpp"
#include "core/ItemTypes.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Template.hpp"
#include "platform/render/Sprite.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Rigidbody2D;
class Slider;
} // namespace engine

// The root of an enemy archer: its health bar, the arrow on its bow and the bow drawing
// before each shot, damage from the player's arrows through the hit zones, burns and
// healing, and the death (ragdoll fall, kill report, loot and coin pop).
class EnemyBehaviour : public engine::Behaviour, public HitTarget, public ArrowHolder {
  public:
    // The player's arrows hurt the archer through its zones.
    std::string_view HostileArrowTag() const override { return "Arrow"; }
    void ArrowHit(HitPart part, const HitZone& zone, engine::GameObject& arrow) override;

    // Template data.
    const engine::Template* enemyArrowPrefab = nullptr;
    const engine::Template* enemyHealthSliderPrefab = nullptr;
    EnemyType type = EnemyType::Green;
    engine::Ref<engine::GameObject> enemyBow;
    // Bow looks: pull states 1 to 4, then empty.
    std::array<const engine::Template*, 5> enemyBowPrefabs{};
    // The head; its child "helmet" is the helmet.
    engine::Ref<engine::GameObject> enemyHead;
    std::shared_ptr<const engine::Sprite> diamondSprite;
    const engine::Template* luckyCoinPrefab = nullptr;
    const engine::Template* luckyDiamondPrefab = nullptr;

    engine::Ref<engine::GameObject> enemyHealthSliderGO;
    engine::Ref<engine::Slider> enemyHealthSlider;
    engine::Ref<engine::GameObject> activeEnemyArrow;
    engine::Ref<engine::Rigidbody2D> lastShotEnemyPart;
    // Seconds of the bow-drawing animation before a shot.
    float throwAnimTime = 0.8f;
    int spawnPointIndex = 0;
    float health = 100.0f;
    // True once the death has started.
    bool dying = false;
    // The zone hit last: 1 head, 2 body, 3 leg.
    int lastShot = 0;
    std::string lastArrowName;
    // Game time of the last body or leg hit attempt.
    float lastShotTime = -1.0f;

    EnemyType Type() const { return type; }
    int SpawnPointIndex() const { return spawnPointIndex; }
    void SetSpawnPointIndex(int index) { spawnPointIndex = index; }

    // From the hit zones: rb is the zone's body, aType the kind of the arrow, aName its
    // unique name (one body or leg hit counts per arrow).
    void HeadShotEnemy(engine::Rigidbody2D* rb, ArrowType aType);
    void BodyShotEnemy(engine::Rigidbody2D* rb, ArrowType aType, std::string_view aName);
    void LegShotEnemy(engine::Rigidbody2D* rb, ArrowType aType, std::string_view aName);
    // From the arrow on the bow, throwAnimTime before it is loosed.
    void PlayBowAnim() override;
    bool Dying() const override { return dying; }
    // Replaces the arrow on the bow (the player's revive).
    void ResetEnemyArrow();
    void InstantiateEnemyArrow();
    void BowPull2();
    void BowPull3();
    void BowPull4();
    void BowEmpty();

    // The loot of a death from one value draw v: 2 diamonds, 1000 coins (both lucky), or 30
    // coins for a head kill and 15 otherwise; the FourLeafClover item doubles the chances.
    struct Loot {
        bool isDiamond = false;
        int amount = 0;
        friend bool operator==(const Loot&, const Loot&) = default;
    };
    static Loot LootOf(float v, bool fourLeafClover, int lastShot);

    // The bar's screen offset above the archer, in world units.
    static constexpr float kBarHeight = 1.7f;

  protected:
    void Start() override;
    void Update() override;
    // The bar lives on the overlay; it goes with the archer.
    void OnDestroy() override;

  private:
    engine::Routine PlayBowAnimRoutine();
    engine::Routine FlamedArrowShotRoutine();
    engine::Routine JanissaryHealthRegenerateRoutine();
    engine::Routine DieRoutine();

    void Shot(engine::Rigidbody2D* rb, ArrowType aType, float healthSubtract);
    // A body or leg hit that counts: not within 0.1 s of the last attempt, not by the same arrow.
    bool CountsHit(std::string_view aName);
    void ReplaceBow(int look);
    void PlaceBar(float height);
    void FallApart();
};
