#pragma once

#include "archery/ArcherBow.hpp"
#include "core/SingletonBehaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/render/Sprite.hpp"

#include <array>
#include <memory>
#include <string_view>

namespace engine {
class CircleCollider2D;
class Image;
} // namespace engine

// The lesson of the scene "Tutorial": step 1 teaches drawing and shooting on the left half,
// step 2 raising the shield on the right half against an opponent that cannot be harmed;
// then the ready popup leads on to the real game. Also runs the player's bow, arrow supply
// and shield (unlimited raises of 1.2 s that do not block the bow).
class TutorialManager : public SingletonBehaviour<TutorialManager>, public ArcherBow {
  public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    template <class T> using Ref = engine::Ref<T>;

    // Scene data. The player figure (child "head"), the bow shown now, the arrow and the
    // draw-from-quiver templates.
    Ref<engine::GameObject> player, playerBow;
    const engine::Template* arrowPrefab = nullptr;
    const engine::Template* playerArrowStart = nullptr;
    Ref<engine::GameObject> shield, shieldTimer, shieldWaitWarning;
    // The shield button's image and its two looks.
    Ref<engine::Image> shieldImage;
    SpritePtr shieldImageNormalSprite, shieldImagePressedSprite;
    const engine::Template* enemyPrefab = nullptr;
    Ref<engine::GameObject> enemySpawnPoint;
    // The covering layer, the lesson's popups, the pointing hand and the half-screen
    // highlights.
    Ref<engine::GameObject> overlayUI, popupLeft, popupShooting, popupRight, popupBlocking,
        popupReady, hand, leftHalf, rightHalf;

    Ref<engine::GameObject> activeArrow;
    // Where the arrow template stands (set with the template).
    engine::Vector3 arrowStartPos;
    // [0] empty and pull 1, [1] pull 2, [2] pull 3, [3] pull 4, [4] shield raised.
    std::array<const engine::Template*, 5> playerBowPrefabs{};
    Ref<engine::GameObject> playerHead;
    Ref<engine::CircleCollider2D> shieldCollider;
    // The primary pointer has been released at least once.
    bool done = false;
    // The shield lesson waits for the player; never cleared.
    bool ready2UseShield = false;
    bool shieldUsed = false;
    float arrowStartAnimTime = 1.0f;
    Ref<engine::GameObject> pstart;

    static constexpr std::array<std::string_view, 5> kBowTemplatePaths{
        "Single/PlayerBow", "Single/PlayerBow2", "Single/PlayerBow3", "Single/PlayerBow4",
        "Single/PlayerBowShieldActive"};
    static constexpr float kShieldSeconds = 1.2f;
    static constexpr float kEnemyDelaySeconds = 2.0f;
    static constexpr double kBlinkSeconds = 3.0;
    // Arrows stuck in a figure, with their blood, go after this long, so a long stay does not
    // pile them up.
    static constexpr float kStuckArrowSeconds = 6.0f;

    float ArrowStartAnimTime() const { return arrowStartAnimTime; }

    // Fulfils the shield lesson: the blocking popup gives way to the ready popup.
    void ShieldUsed();
    void BowEmpty() override;
    void BowPull1() override;
    void BowPull2() override;
    void BowPull3() override;
    void BowPull4() override;
    void BowPullShieldActive() override;
    // Turns the bow to q, the head half way, and moves the waiting arrow onto the bow.
    void ChangeBowRotation(engine::Quaternion q) override;
    engine::GameObject* BowArrow() const override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Routine Tutorial1Routine();
    engine::Routine UseShieldRoutine();
    engine::Routine ShieldActiveRoutine();
    engine::Routine SadakAnimationRoutine();
    // The half shown 0.5 s, hidden 1 s, twice, from start (game time).
    engine::Routine BlinkRoutine(Ref<engine::GameObject> half, double start);
    void InstantiateEnemy();
    void InstantiatePlayerArrow();
    // readyShown: the ready popup was up before this frame's taps.
    void HandleShieldTouches(bool readyShown);
    void ReplaceBow(const engine::Template* bowTemplate);
    void SetBowChildrenShown(bool shown);
    // Linear tweens of the hand's interface position and scale.
    void MoveHand(engine::Vector3 to, float seconds);
    void ScaleHand(engine::Vector3 to, float seconds);
};
