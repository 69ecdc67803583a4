#pragma once

#include "archery/HitTarget.hpp"
#include "core/ItemTypes.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Template.hpp"

#include <array>

namespace engine {
class Rigidbody2D;
class Slider;
} // namespace engine

// The tutorial's opponent: an archer that cannot be harmed. It shows a full health bar, keeps
// one arrow on its bow, draws the bow in four steps before each shot, and a head hit only
// sounds (its head zone pops the "headshot" text); body and leg hits do nothing.
class TutorialEnemy : public engine::Behaviour, public HitTarget {
  public:
    template <class T> using Ref = engine::Ref<T>;

    const engine::Template* enemyArrowPrefab = nullptr;
    const engine::Template* enemyHealthSliderPrefab = nullptr;
    // The bow held now; [1], [2], [3] pull 2 to 4, [4] empty; [0] is not shown.
    Ref<engine::GameObject> enemyBow;
    std::array<const engine::Template*, 5> enemyBowPrefabs{};
    bool instantiateArrows = true;
    Ref<engine::GameObject> enemyHealthSliderGO;
    Ref<engine::Slider> enemyHealthSlider;
    Ref<engine::GameObject> activeEnemyArrow;
    float throwAnimTime = 0.8f;
    float health = 100.0f;
    bool dying = false;

    // Where the bow sits on the figure, and where the bar goes above it.
    static constexpr engine::Vector3 kBowLocal{-0.019f, 0.482f, -1.0f};
    static constexpr engine::Vector3 kBarAbove{0.1f, 1.7f, 0.0f};
    static constexpr int kBarSiblingIndex = 6;

    // The four-step draw before a shot, started by the arrow on the bow.
    engine::Routine PlayBowAnimRoutine();
    void BowPull2();
    void BowPull3();
    void BowPull4();
    void BowEmpty();
    void HeadShotEnemy(engine::Rigidbody2D* rb, ArrowType aType);

    std::string_view HostileArrowTag() const override { return "Arrow"; }
    void ArrowHit(HitPart part, const HitZone& zone, engine::GameObject& arrow) override;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void InstantiateEnemyArrow();
    void ReplaceBow(const engine::Template* bowTemplate);
};
