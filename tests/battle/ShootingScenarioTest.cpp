#include "battle/ArrowMovement.hpp"
#include "battle/EnemyBehaviour.hpp"
#include "battle/GameManager.hpp"
#include "battle/HeadScript.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>
#include <cstdio>

using testing_support::Harness;

TEST(ShootingScenario, Probe) {
    Harness h;
    h.Start("SingleMain");
    h.RunFor(1.5);
    GameManager* gm = GameManager::instance();
    ASSERT_NE(gm, nullptr);
    for (auto& e : gm->activeEnemies) if (auto* go = e.get()) {
        auto* head = go->GetComponentInChildren<HeadScript>();
        std::printf("enemy %s at %f %f head %f %f\n", go->name.c_str(), go->transform().position().x, go->transform().position().y, head->transform().position().x, head->transform().position().y);
    }
    if (auto* a = gm->activeArrow.get()) std::printf("arrow at %f %f\n", a->transform().position().x, a->transform().position().y);
    for (auto& l : h.log()) std::printf("log: %s\n", l.c_str());
    std::printf("errors %d\n", h.errorCount());
}
