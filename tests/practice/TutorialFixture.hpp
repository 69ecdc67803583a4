#pragma once

#include "core/InventoryController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"
#include "practice/TutorialManager.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <functional>

// The tutorial "Tutorial" opened through the game's start-up road, on a fresh data folder.
class TutorialFixture : public ::testing::Test {
  public:
    ~TutorialFixture() override { EXPECT_EQ(h.errorCount(), 0); }

    void Open(bool campaign = false, int island = 0) {
        h.Start("Tutorial");
        InventoryController::instance()->campaignMode = campaign;
        InventoryController::instance()->campaignIslandNo = island;
        h.Step();
        openedAt_ = engine::Time::timeAsDouble();
    }

    static TutorialManager& lesson() { return *TutorialManager::instance(); }
    // Seconds since the lesson's first frame.
    double Since() const { return engine::Time::timeAsDouble() - openedAt_; }
    static bool Shown(const engine::Ref<engine::GameObject>& go) {
        return go.get() && go->activeSelf();
    }

    // Steps until done() holds or limit seconds of game time pass; whether it held.
    bool RunUntil(const std::function<bool()>& done, double limit = 20.0) {
        const double end = engine::Time::timeAsDouble() + limit;
        while (!done()) {
            if (engine::Time::timeAsDouble() > end) return false;
            h.Step();
        }
        return true;
    }
    // A tap of the primary pointer at a world point: pressed, then released a frame later.
    void Tap(engine::Vector3 p) {
        h.Touch(p);
        h.Release(p);
    }

    void BackKey() {
        h.PressKey(engine::KeyCode::Escape);
        h.ReleaseKey(engine::KeyCode::Escape);
    }

  protected:
    testing_support::Harness h;

  private:
    double openedAt_ = 0.0;
};
