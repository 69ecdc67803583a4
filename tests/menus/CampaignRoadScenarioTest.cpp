#include "menus/CampaignFixture.hpp"

#include "battle/enemies/EnemyBehaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/physics/Rigidbody2D.hpp"

using namespace std::chrono;

namespace {

// The road a player takes: the island, map A, level 1 in battle, the win and back to the
// map, where the next level is open and the won town's coin timer runs.
class CampaignRoadTest : public menus_test::CampaignFixture {
  protected:
    bool RunUntilScene(const std::string& name, int frames = 300) {
        for (int i = 0; i < frames && h.activeScene() != name; ++i)
            h.Step();
        return h.activeScene() == name;
    }
    static EnemyBehaviour* StandingEnemy() {
        for (EnemyBehaviour* e : engine::FindObjectsOfType<EnemyBehaviour>())
            if (!e->dying) return e;
        return nullptr;
    }
};

TEST_F(CampaignRoadTest, LevelOneOfMapAWonFromTheIslandOpensLevelTwoAndStartsTheTownTimer) {
    Open("CampaignIsland");
    // The battle and the map read the same clock here: the device's own.
    InventoryController::instance()->deviceClock = [] {
        return StoredTime::ToLocalTime(system_clock::now());
    };
    h.Press("Canvas/ButtonA");
    ASSERT_TRUE(RunUntilScene("CampaignMapA"));
    h.Step();
    h.Press(Town(1));
    ASSERT_TRUE(RunUntilScene("SingleMain"));

    EnemyBehaviour* enemy = nullptr;
    for (int i = 0; i < 120 && !(enemy = StandingEnemy()); ++i)
        h.Step();
    ASSERT_NE(enemy, nullptr);
    engine::Transform* head = enemy->transform().Find("head");
    ASSERT_NE(head, nullptr);
    enemy->HeadShotEnemy(head->gameObject().GetComponent<engine::Rigidbody2D>(),
                         ArrowType::Standard);
    h.RunFor(2.1);
    h.Press("EndScreens/CampVictoryX2CoinsScreen/Board/ButtonNo");
    h.Press("EndScreens/CampVictoryScreen/Board/ButtonBack2Map");
    ASSERT_TRUE(RunUntilScene("CampaignMapA"));
    h.Step();

    EXPECT_EQ(SettingsStore::GetInt("Campaign_A_UnlockedLevel", 1), 2);
    EXPECT_TRUE(Interactable(Town(2)));
    EXPECT_TRUE(Shown(TownPart(2, "NextTownImage")));
    EXPECT_FALSE(Shown(TownPart(1, "NextTownImage")));
    // Town 1 is due at once; its coins collected, its timer runs.
    ASSERT_TRUE(Shown(TownPart(1, "Coin")));
    h.Press(Town(1));
    ASSERT_TRUE(Shown(TownPart(1, "Slider")));
    h.Step();
    const std::string countdown = TextAt(TownPart(1, "Slider") + "/TimerText");
    EXPECT_TRUE(countdown == "04:00:00" || countdown == "05:59:59" || countdown == "06:00:00" ||
                countdown == "03:59:59" || countdown == "08:00:00" || countdown == "07:59:59")
        << countdown;
    EXPECT_EQ(h.activeScene(), "CampaignMapA");
}

} // namespace
