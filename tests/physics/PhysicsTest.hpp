/*
 * Gives physics tests a shared fixture with a fresh harness for each test, helpers that place
 * objects and add bodies, and a way to advance by world steps. The harness must be running before
 * the helpers are used, and the constructor sees to that.
 */
#pragma once

#include "support/Harness.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/physics/PhysicsModule.hpp"
#include "platform/physics/Rigidbody2D.hpp"

#include <gtest/gtest.h>

#include <string>

// A headless engine without the game's scenes, for scenes built in code.
class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() : h(testing_support::Harness::EngineOnly()) {}
    // Runs after the test's own code, so an error the harness counted fails a test whose checks
    // passed.
    ~PhysicsTest() override { EXPECT_EQ(h.errorCount(), 0); }

    engine::PhysicsModule& physics() { return *engine::PhysicsModule::Current(); }

    // Runs frames until n more world steps have been taken.
    void Steps(int n) {
        // Counts world steps, not frames; the loop ends only if the world keeps stepping.
        const auto target = physics().stepCount() + n;
        while (physics().stepCount() < target)
            h.Step();
    }

    static engine::GameObject& Make(const std::string& name, engine::Vector2 position,
                                    engine::Transform* parent = nullptr) {
        engine::GameObject& go = engine::GameObject::Create(name, parent);
        go.transform().SetPosition({position.x, position.y, 0.0f});
        return go;
    }

    static engine::Rigidbody2D& Body(engine::GameObject& go, engine::RigidbodyType2D type,
                                     float gravityScale = 1.0f) {
        auto& body = go.AddComponent<engine::Rigidbody2D>();
        body.SetBodyType(type);
        body.SetGravityScale(gravityScale);
        return body;
    }

    testing_support::Harness h;
};
