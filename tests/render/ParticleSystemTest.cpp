/*
 * Checks how a ParticleSystem emits, ages, moves and draws its particles. The fixture puts the
 * effect on an inactive object, so a test can set the fields first and then start it by activating
 * the object; with playOnAwake off, particles come from Emit instead. Time passes through the
 * harness, or through Simulate where the effect is moved on by itself.
 */
#include "support/Harness.hpp"

#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/render/ParticleSystem.hpp"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Harness;

namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    ParticleSystemTest() {
        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>();
        GameObject& go = GameObject::Create("Hit");
        // Inactive before the component is added, so play-on-awake waits until the test has
        // finished its settings.
        go.SetActive(false);
        fx = &go.AddComponent<ParticleSystem>();
        // Equal bounds leave no room for chance, so lifetimes and speeds are exact.
        fx->startLifetime = {0.5f, 0.5f};
        fx->startSpeed = {1.0f, 1.0f};
    }
    Harness h{Harness::EngineOnly()};
    ParticleSystem* fx = nullptr;
};

TEST_F(ParticleSystemTest, ABurstEmitsItsCountAndTheEffectEndsWhenTheLastParticleDies) {
    fx->bursts = {{0.0f, 12}};
    fx->gameObject().SetActive(true); // plays on awake
    h.Step();
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 12);
    // Four vertices for each particle: 12 * 4 = 48.
    EXPECT_EQ(h.DrawnFrame().commands().at(0).vertices.size(), 48u);
    // Still inside the 0.5 s lifetime; the next 0.2 s goes past it.
    h.RunFor(0.4);
    EXPECT_EQ(fx->particleCount(), 12);
    h.RunFor(0.2);
    EXPECT_EQ(fx->particleCount(), 0);
    h.RunFor(0.5);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(h.DrawnFrame().commands().empty());
}

TEST_F(ParticleSystemTest, SteadyEmissionFollowsTheRateAndLoops) {
    fx->rateOverTime = 30.0f;
    fx->duration = 1.0f;
    fx->loop = true;
    // Ten-second lives outlast the test, so the count equals what was emitted: 30 after one
    // second, and 60 after two because the effect loops past its 1 s duration.
    fx->startLifetime = {10.0f, 10.0f};
    fx->maxParticles = 1000;
    fx->gameObject().SetActive(true);
    h.RunFor(1.0);
    EXPECT_NEAR(fx->particleCount(), 30, 1);
    h.RunFor(1.0);
    EXPECT_NEAR(fx->particleCount(), 60, 1);
    // Without an argument Stop ends emission but keeps the living particles; Stop(true), used in
    // the next test, removes them too.
    fx->Stop();
    h.RunFor(0.5);
    EXPECT_NEAR(fx->particleCount(), 60, 1);
    EXPECT_FALSE(fx->isPlaying());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    fx->playOnAwake = false;
    fx->maxParticles = 5;
    fx->gameObject().SetActive(true);
    EXPECT_FALSE(fx->isPlaying());
    fx->Emit(20);
    EXPECT_EQ(fx->particleCount(), 5);
    fx->Stop(true);
    EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityPullsAndTheGradientFades) {
    fx->playOnAwake = false;
    fx->startSpeed = {0.0f, 0.0f};
    fx->gravityModifier = 1.0f;
    fx->startLifetime = {2.0f, 2.0f};
    fx->colorOverLifetime = Gradient({1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f});
    fx->gameObject().SetActive(true);
    fx->Emit(1);
    // The second is taken as one step with the velocity updated first, so the fall is about 9.81
    // units and not the 4.9 of the exact formula.
    fx->Simulate(1.0f);
    const ParticleSystem::Particle& p = fx->particles().at(0);
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-4f);
    EXPECT_LT(p.position.y, -9.0f);
    h.Step();
    // One second of a two-second life is halfway along the fade; the tolerance covers the extra
    // frame.
    EXPECT_NEAR(h.DrawnFrame().commands().at(0).vertices.at(0).color.a, 0.5f, 0.02f);
}

TEST_F(ParticleSystemTest, TheConeSpreadsAroundTheObjectsUp) {
    fx->playOnAwake = false;
    // A zero angle takes away the spread, so the four particles leave exactly along the object's
    // up.
    fx->shapeAngle = 0.0f;
    fx->transform().SetEulerAngles({0.0f, 0.0f, 90.0f}); // up now points left
    fx->gameObject().SetActive(true);
    fx->Emit(4);
    for (const auto& p : fx->particles()) {
        EXPECT_NEAR(p.velocity.x, -1.0f, 1e-4f);
        EXPECT_NEAR(p.velocity.y, 0.0f, 1e-4f);
    }
}

} // namespace
