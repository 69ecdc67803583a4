#include "archery/ShieldTimer.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Time;
using testing_support::Harness;

namespace {

// The countdown runs on game time: a paused battle (time scale 0) keeps the shield at its
// alpha while it still blocks, and slow motion slows the fade with it.
TEST(ShieldTimerClock, CountsDownInGameTimeAndStandsStillWhilePaused) {
    Harness h(Harness::EngineOnly());
    GameObject& shield = GameObject::Create("Shield");
    auto& sprite = shield.AddComponent<engine::SpriteRenderer>();
    auto& timer = shield.AddComponent<ShieldTimer>();
    timer.shieldSR = engine::Ref(&sprite);
    timer.SetTimeLeft(1.2f);

    h.RunFor(0.6);
    EXPECT_NEAR(timer.TimeLeft(), 0.6f, 0.02f);

    Time::SetTimeScale(0.0f);
    h.Step();
    const float left = timer.TimeLeft();
    const float alpha = sprite.color.a;
    EXPECT_NEAR(alpha, ShieldTimer::AlphaAt(left / 1.2f), 1e-4f);
    h.RunFor(3.0);
    EXPECT_FLOAT_EQ(timer.TimeLeft(), left);
    EXPECT_FLOAT_EQ(sprite.color.a, alpha);

    Time::SetTimeScale(0.5f);
    h.RunFor(0.4);
    EXPECT_NEAR(timer.TimeLeft(), left - 0.2f, 0.02f);
    EXPECT_LT(sprite.color.a, alpha);
    EXPECT_EQ(h.errorCount(), 0);
}

} // namespace
