#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"

#include <optional>
#include <string_view>

namespace engine {
class Collider2D;
class Rigidbody2D;
} // namespace engine

// What every arrow shares, the player's and the enemies' alike: it waits on the bow unseen and
// kinematic, shows itself when shot, points along its velocity in flight and stops in what it
// hits. Each arrow states how it is aimed, shot and what its contacts do.
class ArrowBody : public engine::Behaviour {
  public:
    // Looked up when the arrow is enabled.
    engine::Ref<engine::Rigidbody2D> rigidBody;
    engine::Ref<engine::Collider2D> colli;
    // False while on the bow, true from the shot on.
    bool isThrown = false;
    // Aim direction while on the bow, velocity in flight.
    engine::Vector3 lookDir;
    float startTime = 0.0f;

    // Arrows that fall below this height are removed.
    static constexpr float kRemoveBelowY = -6.0f;

    // Sprite, body and trigger of an arrow whose tip points along +x (side 1) or -x (side -1),
    // drawn at sortingOrder; the trigger covers the front 0.3 of the shaft. Returns its tip.
    static engine::GameObject& BuildShape(engine::GameObject& root, std::string_view sprite,
                                          float side, int sortingOrder, bool kinematic = true);

    // The world point (z 0) under a screen point, or nothing without a main camera.
    static std::optional<engine::Vector3> WorldPoint(engine::Vector2 screen);
    // The physics world's gravity.
    static engine::Vector3 Gravity();

  protected:
    // Unseen and held still on the bow.
    void OnEnable() override;

    void SetAlpha(float alpha);
    // Makes the body kinematic and still.
    void Hold();
    // A thrown, flying arrow points along its velocity.
    void TurnInFlight();
    // Stops the arrow in what it hit; its collider is off from then on unless keepCollider.
    void Stick(engine::Transform& into, bool keepCollider = false);
};
