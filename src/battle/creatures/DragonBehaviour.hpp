#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Template.hpp"

#include <string_view>

namespace engine {
class Animator;
class Armature;
class Slider;
} // namespace engine

// The boss dragon of the campaign's dragon levels. It stands on a skeletal armature that loops
// through its cycle of clips ("A-B", "B" with a burst of five fireballs, "B-D", "D", "D-A"),
// flinches at arrows in its neck ("A-C", "C"), and dies with "B-E" or "C" and then "E",
// paying 40 coins. Its neck and body are hit zones of their own.
class DragonBehaviour : public engine::Behaviour {
  public:
    // Template data.
    const engine::Template* flamePrefab = nullptr;
    engine::Ref<engine::GameObject> flameStartPoint;
    engine::Ref<engine::GameObject> mouth;
    const engine::Template* healthSliderPrefab = nullptr;

    engine::Ref<engine::GameObject> healthSliderGO;
    engine::Ref<engine::Slider> healthSlider;
    float health = kHealth;
    bool dying = false;
    // The root's animator: a trigger named like each clip played keeps its states in step.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Armature> armatureComponent;
    // Set while a hit or the death has taken over from the cycle.
    bool skeletonAnimStop = false;

    // An arrow in the neck: 35 of health, all of it with the BlackArrow item.
    void NeckShotDragon();
    // Starts a burst of fireballs.
    void FlameAnim();

    static constexpr float kHealth = 100.0f;
    static constexpr float kNeckDamage = 35.0f;
    static constexpr int kCoins = 40;
    // Where the skeleton data and its pictures are, and the armature's place in the scene.
    static constexpr std::string_view kSkeletonPath = "Skeleton_Animations/v4_ske";
    static constexpr std::string_view kAtlasPath = "Skeleton_Animations/v4_tex";
    static constexpr float kSkeletonScale = 0.01f;
    static constexpr engine::Vector3 kArmaturePlace{-0.2f, -2.8f, 0.0f};

  protected:
    void Start() override;
    void Update() override;

  private:
    // Plays a clip once, sets the animator trigger of its name and waits its length.
    engine::Routine PlayClip(std::string_view clip);
    engine::Routine PlaySkeletonAnimRoutine();
    engine::Routine PlaySkeletonHitRoutine();
    engine::Routine PlaySkeletonDieRoutine();
    engine::Routine FlameAnimRoutine();
    engine::Routine DieRoutine();
    void BuildArmature();
    void CreateHealthBar();
    bool CycleHalted() const { return skeletonAnimStop || dying; }
};
