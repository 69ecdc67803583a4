#pragma once

#include "archery/PullModel.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Template;
}

// The main menu's archer: drag back on the left of the screen to draw the equipped bow as in
// battle, with no opponent, and let go to shoot decorative arrows across the menu.
class ThrowArrow : public engine::Behaviour {
  public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    // The battle's pull with a stronger, longer shot.
    static constexpr PullModel kPull{.maxSpeed = 50.0f, .launchScale = 40.0f};
    static constexpr std::array<float, 2> kChukonuDelays{0.2f, 0.4f};
    static constexpr float kArrowLifeSeconds = 5.0f;
    // The zone a drag works in: the left half, less the top-left corner.
    static constexpr float kCornerX = -3.5f;
    static constexpr float kCornerY = 3.0f;

    // Scene data.
    engine::Ref<engine::GameObject> playerHead;
    engine::Ref<engine::GameObject> playerBow;
    engine::Ref<engine::SpriteRenderer> playerArrow;
    // The bow in pull states 1 to 4, each with a child "Arrow".
    std::array<const engine::Template*, 4> playerBowPrefabs{};
    // The flying arrow of each ArrowType.
    std::vector<const engine::Template*> arrowPrefabs;
    // Each bow's look in pull states 1 to 4, indexed by BowType.
    std::array<std::vector<SpritePtr>, 4> bowSprites;

    const engine::Template* arrowPrefab = nullptr;
    engine::Ref<engine::GameObject> activeArrow;
    std::array<SpritePtr, 4> bowLooks;
    engine::Vector3 touchStartPos, touchEndPos, lookDir;
    int bowState = 0;

    // Whether a world point is in the drag zone (not counting the interface over it).
    static bool InZone(engine::Vector3 p);
    static bool IsPointerOverUIObject();

    void BowPull(int state);
    void ChangeBowRotation(engine::Quaternion q);
    void ThrowAnArrow();
    void InstantiatePlayerArrow();

  protected:
    void Start() override;
    void Update() override;

  private:
    bool Blocked() const;
    void Hold(engine::Vector3 p);
    engine::Routine ThrowChukonu(engine::Ref<engine::GameObject> arrow, float waitTime);

    // A drag begun in the zone, so its release may shoot.
    bool drawing = false;
};
