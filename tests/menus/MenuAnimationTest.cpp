/*
 * Checks two menu animations on bare objects, with no scene loaded, by reading the transform at
 * chosen moments. A test creates an object, adds the component, takes one step for its first frame
 * and then runs the clock in parts. The times add up from that first step, so changing one run
 * shifts the later checks.
 */
#include "menus/ButtonBounceAnim.hpp"
#include "menus/CoinCollectAnim.hpp"
#include "platform/engine/GameObject.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vector3;
using testing_support::Harness;

namespace {

class MenuAnimationTest : public ::testing::Test {
  protected:
    Harness h{Harness::EngineOnly()};
};

TEST_F(MenuAnimationTest, AButtonSwellsToItsSizeInHalfASecondAndIsBackAfterOne) {
    GameObject& button = GameObject::Create("button");
    auto& bounce = button.AddComponent<ButtonBounceAnim>();
    bounce.maxSize = {1.2f, 1.2f, 1.0f};
    h.Step(); // its first frame
    h.RunFor(0.25);
    const float early = button.transform().localScale().x;
    EXPECT_GT(early, 1.0f);
    // A straight line from 1.0 to 1.2 would stand at 1.1 halfway, so this bound tells the easing
    // from a linear swell.
    EXPECT_LT(early, 1.1f); // ease-in: slow at first
    h.RunFor(0.25);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.2f);
    h.RunFor(0.5);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.0f);
    h.RunFor(3.0);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.0f); // once only
}

TEST_F(MenuAnimationTest, ALoopingButtonBouncesAgainAfterItsWait) {
    GameObject& button = GameObject::Create("button");
    auto& bounce = button.AddComponent<ButtonBounceAnim>();
    bounce.maxSize = {1.2f, 1.2f, 1.0f};
    bounce.loop = true;
    bounce.loopWaitTime = 2.0f;
    h.Step();
    h.RunFor(1.5);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.0f);
    h.RunFor(1.0); // 2 seconds after the first bounce began, plus its half
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.2f);
    // The wait counts from start to start: the peaks are at 0.5, 2.5 and 4.5 seconds, not 3
    // seconds apart.
    h.RunFor(2.0);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.2f);
}

TEST_F(MenuAnimationTest, ACoinBobsDownAndUpEveryTwoSecondsAndKeepsItsPlaceSideways) {
    GameObject& coin = GameObject::Create("coin");
    coin.transform().SetPosition({3.0f, 50.0f, 0.0f});
    coin.AddComponent<CoinCollectAnim>();
    h.Step();
    h.RunFor(1.0);
    EXPECT_NEAR(coin.transform().position().y, 40.0f, 1e-3f);
    h.RunFor(1.0);
    EXPECT_NEAR(coin.transform().position().y, 50.0f, 1e-3f);
    h.RunFor(1.0);
    EXPECT_NEAR(coin.transform().position().y, 40.0f, 1e-3f);
    // The sideways shift lasts until the next step, which writes back the x of 3 and z of 0 the
    // coin began with.
    coin.transform().SetLocalPosition({7.0f, coin.transform().localPosition().y, 2.0f});
    h.Step();
    EXPECT_FLOAT_EQ(coin.transform().localPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(coin.transform().localPosition().z, 0.0f);
}

} // namespace
