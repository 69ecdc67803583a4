#pragma once

#include "core/InventoryController.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/ui/RectTransform.hpp"
#include "practice/TrainingManager.hpp"
#include "practice/UITraining.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

// The training range "Training" opened through the game's start-up road, with the shop's
// try items set before the range's first frame.
class TrainingFixture : public ::testing::Test {
  public:
    ~TrainingFixture() override { EXPECT_EQ(h.errorCount(), 0); }

    // Opens the range (again, after a first time), with the try items of the shop.
    void Open(const std::function<void(InventoryController&)>& tryItems = {}) {
        if (started_) {
            h.LoadScene("Training");
        } else {
            h.Start("Training");
            started_ = true;
        }
        InventoryController& inventory = *InventoryController::instance();
        inventory.tryCharacter = CharacterType::Standard;
        inventory.tryBow = BowType::Standard;
        inventory.tryHelmet = HelmetType::Standard;
        inventory.tryArmor = ArmorType::Standard;
        inventory.tryArrow = ArrowType::Standard;
        inventory.tryShield = ShieldType::Standard;
        inventory.tryItem = ItemType::None;
        if (tryItems) tryItems(inventory);
        h.Step();
    }

    static TrainingManager& range() { return *TrainingManager::instance(); }
    static UITraining& panel() { return *UITraining::instance(); }
    static float Now() { return engine::Time::time(); }

    // A body tagged "Arrow" dropped onto the dummy's zone ("head", "body", "legs"): the
    // zone's trigger meets it in the next physics step.
    void Hit(std::string_view zone) {
        engine::GameObject* saman = range().samanAdam.get();
        ASSERT_NE(saman, nullptr);
        engine::Transform* part = saman->transform().Find(zone);
        ASSERT_NE(part, nullptr);
        engine::GameObject& probe = engine::GameObject::Create("probe");
        probe.tag = "Arrow";
        probe.transform().SetPosition(part->position());
        auto& body = probe.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0.0f);
        auto& box = probe.AddComponent<engine::BoxCollider2D>();
        box.SetIsTrigger(true);
        box.SetSize({0.05f, 0.05f});
        // Some frames run no physics step (60 frames, 50 steps a second).
        h.Step(3);
        engine::Destroy(probe);
        h.Step();
    }

    // The world point under the middle of an interface element's face.
    engine::Vector3 WorldAt(std::string_view path) const {
        const engine::GameObject* go = h.Find(path);
        EXPECT_NE(go, nullptr) << path;
        if (!go) return {};
        const auto layout = engine::RectTransform::LayoutOf(go->transform());
        const engine::Vector2 centre = layout.toScreen.Apply(layout.rect.center());
        engine::Vector3 p = engine::Camera::main()->ScreenToWorldPoint({centre.x, centre.y, 0.0f});
        p.z = 0.0f;
        return p;
    }

    // Steps until done() holds or limit seconds of game time pass; whether it held.
    bool RunUntil(const std::function<bool()>& done, double limit = 10.0) {
        const double end = engine::Time::timeAsDouble() + limit;
        while (!done()) {
            if (engine::Time::timeAsDouble() > end) return false;
            h.Step();
        }
        return true;
    }

  protected:
    testing_support::Harness h;

  private:
    bool started_ = false;
};
