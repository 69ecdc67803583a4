#pragma once

#include "archery/ArcherBow.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Vector3.hpp"

#include <functional>

namespace engine {
class GameObject;
class Template;
} // namespace engine

// The player's hand fetching the next arrow from the quiver: the hand (child "hand") reaches
// back to the quiver, then brings the arrow (child "arrow") to the bow's arrow spot, turning it
// from upright to the aim. Whoever shows the draw says how long it lasts and where its bow
// holds the arrow, and removes the object when it is over.
class QuiverDraw : public engine::Behaviour {
  public:
    // Where the arrow is taken from (the quiver's mouth), in world units.
    engine::Vector3 quiverTop;
    float seconds = 1.0f;
    // The drawing archer, asked every frame for the arrow lying on its bow; while there is none
    // the hand comes back to where it began.
    using Archer = std::function<ArcherBow*()>;
    Archer archer;

    // A new draw from the template lasting seconds, for the archer.
    static engine::GameObject& Show(const engine::Template& draw, float seconds, Archer archer);

    // The bow's drawing arm and its arrow ("upperArmRight", "lowerArmRight", "handRight",
    // "Arrow"), hidden while the hand draws from the quiver.
    static void ShowDrawingArm(engine::GameObject* bow, bool shown);

  protected:
    void Start() override;
    void Update() override;

  private:
    float startTime_ = 0.0f;
    const engine::GameObject* Spot() const;

    engine::Vector3 handStart_;
};
