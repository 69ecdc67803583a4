#include "support/Harness.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Harness;

namespace {

// A creature's animator: it flies in a loop, breathes fire once on a trigger, and falls dead
// on a bool.
class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() : h(Harness::EngineOnly()), go(GameObject::Create("creature")) {
        go.AddComponent<SpriteRenderer>();
        GameObject::Create("fire", &go.transform()).SetActive(false);
        animator = &go.AddComponent<Animator>();
        animator->AddState({.name = "fly", .seconds = 1.0f});
        animator->AddState({.name = "fire",
                            .seconds = 0.15f,
                            .loop = false,
                            .next = "fly",
                            .showWhileIn = {"fire"}});
        animator->AddState({.name = "dead"});
        animator->AddTransition({.from = "fly", .to = "fire", .trigger = "fire", .boolName = {}});
        animator->AddTransition({.from = {}, .to = "dead", .trigger = {}, .boolName = "dead"});
    }
    Harness h;
    GameObject& go;
    Animator* animator;
};

} // namespace

TEST_F(AnimatorTest, TriggersPlayAClipOnceAndBoolsHoldAState) {
    EXPECT_EQ(animator->currentStateName(), "fly");
    animator->SetTrigger("fire");
    h.Step();
    EXPECT_TRUE(animator->IsInState("fire"));
    EXPECT_TRUE(go.transform().Find("fire")->gameObject().activeSelf());
    // The trigger was used up: the clip ends and the creature flies on.
    h.RunFor(0.2);
    EXPECT_TRUE(animator->IsInState("fly"));
    EXPECT_FALSE(go.transform().Find("fire")->gameObject().activeSelf());
    animator->SetBool("dead", true);
    h.Step();
    EXPECT_TRUE(animator->IsInState("dead"));
    animator->SetTrigger("fire"); // no way from "dead" to "fire"
    h.RunFor(0.5);
    EXPECT_TRUE(animator->IsInState("dead"));
}

TEST_F(AnimatorTest, FramesFollowTheClockAtTheAnimatorsSpeed) {
    GameObject& wings = GameObject::Create("wings");
    auto& sprite = wings.AddComponent<SpriteRenderer>();
    auto& flap = wings.AddComponent<Animator>();
    flap.AddState({.name = "flap",
                   .frames = SpriteSheet::Sequence({"battle/potion", "battle/coinCase"}),
                   .framesPerSecond = 10.0f});
    flap.speed = 0.5f;
    h.Step();
    ASSERT_TRUE(sprite.sprite);
    EXPECT_EQ(sprite.sprite->name(), "battle/potion");
    h.RunFor(0.25); // 0.125 s of the clip: its second frame
    EXPECT_EQ(sprite.sprite->name(), "battle/coinCase");
    h.RunFor(0.2); // it loops
    EXPECT_EQ(sprite.sprite->name(), "battle/potion");
}
