/*
 * Fires a flaming and a plain arrow through press, drag and release, then inspects the drawn
 * frame: the first must show a flame that stays close to it, the second no flame at all.
 */
#include "BattleFixture.hpp"

#include "battle/player/ArrowMovement.hpp"

#include <algorithm>
#include <string>

using engine::GameObject;
using engine::Vector3;

namespace {

// Frames drawn with a flame picture in them.
bool FlameDrawn(const testing_support::Harness& h) {
    const auto sprites = h.DrawnSprites();
    return std::any_of(sprites.begin(), sprites.end(), [](const std::string& name) {
        // A match at position 0 means the name starts with this prefix.
        return name.rfind("creatures/fire_", 0) == 0;
    });
}

class FlamingArrowTest : public BattleFixture {
  protected:
    // Shoots the nocked arrow of the given kind and lets it fly a tenth of a second.
    engine::Ref<GameObject> ShootA(ArrowType kind) {
        OpenWithWave([kind](InventoryController& inv) { inv.SetCurrentArrowInGame(kind); });
        h.RunFor(1.1);
        const engine::Ref<GameObject> arrow = gm().activeArrow;
        const Vector3 press{-3.0f, -2.0f, 0.0f};
        // The arrow aims opposite to the drag, so pulling 1.4 left and 0.8 down sends it up and to
        // the right at about 30 degrees.
        const Vector3 end = press + Vector3{-1.4f, -0.8f, 0.0f};
        h.Touch(press);
        h.Drag(end);
        h.Release(end);
        // A failure here does not stop the test, so callers assert the returned reference before
        // using it.
        EXPECT_TRUE(arrow && arrow->GetComponent<ArrowMovement>()->isThrown);
        h.Step(6);
        return arrow;
    }
};

TEST_F(FlamingArrowTest, AFlamingArrowBurnsOnItsHeadInFlight) {
    const engine::Ref<GameObject> arrow = ShootA(ArrowType::Flamed);
    ASSERT_TRUE(arrow);
    const engine::Transform* blaze = arrow->transform().Find("fireAnim/blaze");
    ASSERT_NE(blaze, nullptr);
    EXPECT_TRUE(blaze->gameObject().activeInHierarchy());
    EXPECT_TRUE(FlameDrawn(h));
    // It rides on the arrow.
    EXPECT_LT(Vector3::Distance(blaze->position(), arrow->transform().position()), 0.6f);
}

TEST_F(FlamingArrowTest, APlainArrowFliesWithoutFlames) {
    const engine::Ref<GameObject> arrow = ShootA(ArrowType::Standard);
    ASSERT_TRUE(arrow);
    // The whole frame is searched, so nothing else in the scene may draw a flame either.
    EXPECT_FALSE(FlameDrawn(h));
}

} // namespace
