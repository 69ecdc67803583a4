#pragma once

#include "battle/GameManager.hpp"
#include "battle/campaign/CampaignRules.hpp"
#include "battle/enemies/EnemyBehaviour.hpp"
#include "core/InventoryController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The battle scene "SingleMain" opened through the game's start-up road, with the player's
// equipment chosen before the battle starts.
class BattleFixture : public ::testing::Test {
  public:
    ~BattleFixture() override { EXPECT_EQ(h.errorCount(), 0); }

    // Opens the battle and runs its first frame (the start-up up to its first wait).
    void Open(const std::function<void(InventoryController&)>& equip = {}) {
        h.Start("SingleMain");
        if (equip) equip(inventory());
        h.Step();
    }
    // Opens the battle and runs until the first wave stands.
    void OpenWithWave(const std::function<void(InventoryController&)>& equip = {}) {
        Open(equip);
        h.Step();
    }

    static GameManager& gm() { return *GameManager::instance(); }
    // Takes the scene's campaign managers out, so that a test's own rule set (or none)
    // decides the campaign waves.
    static void RemoveCampaignManagers() {
        for (CampaignRules* rules : engine::FindObjectsOfType<CampaignRules>())
            if (auto* component = dynamic_cast<engine::Component*>(rules))
                engine::Destroy(*component);
    }
    static InventoryController& inventory() { return *InventoryController::instance(); }

    // The archers of the current wave that still stand.
    static std::vector<EnemyBehaviour*> LiveEnemies() {
        std::vector<EnemyBehaviour*> out;
        for (const auto& e : gm().activeEnemies)
            if (engine::GameObject* go = e.get())
                if (auto* behaviour = go->GetComponent<EnemyBehaviour>();
                    behaviour && !behaviour->dying)
                    out.push_back(behaviour);
        return out;
    }
    // The rigid body of a figure's zone ("head", "body", "legs").
    static engine::Rigidbody2D* Zone(engine::GameObject& figure, std::string_view name) {
        engine::Transform* t = figure.transform().Find(name);
        return t ? t->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
    }
    static engine::Rigidbody2D* PlayerZone(std::string_view name) {
        return Zone(*gm().player, name);
    }

  protected:
    testing_support::Harness h;
};
