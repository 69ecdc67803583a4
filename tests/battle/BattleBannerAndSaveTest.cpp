/*
 * Checks two things about the battle around the fight itself: when the banner ad is visible, and
 * which enemy arrows are written when the battle state is saved. The first test follows the banner
 * through pause, resume and game over. The second puts one flying and one stuck arrow into the
 * scene and reads the saved values back.
 */
#include "EndScreensFixture.hpp"

#include "core/SettingsStore.hpp"
#include "platform/engine/Template.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/sdk/AdNetwork.hpp"
#include "services/MaxController.hpp"

using engine::GameObject;

namespace {

// A missing controller and a banner that was never made both count as not visible.
bool BannerVisible() {
    const MaxController* max = MaxController::instance();
    const engine::AdNetwork::Banner* banner =
        max ? engine::AdNetwork::Get().banner(max->bannerAdUnitId) : nullptr;
    return banner && banner->visible;
}

} // namespace

TEST_F(EndScreensFixture, TheBannerShowsInPlayAndHidesOnPauseAndAtTheGameOver) {
    OpenWithWave();
    EXPECT_TRUE(BannerVisible());
    h.Press("Overlay/ButtonPause");
    EXPECT_FALSE(BannerVisible());
    h.Press("OverlayScreens/PauseScreen/Board/ButtonResume");
    EXPECT_TRUE(BannerVisible());

    Disarm();
    Die();
    // Nobody answers the continue screen, so the game-over screen has to follow by itself within
    // this time.
    h.RunFor(5.2);
    ASSERT_TRUE(Shown(gm().gameoverScreen));
    EXPECT_FALSE(BannerVisible());
}

TEST_F(EndScreensFixture, ALeftBattleSavesTheArrowsInFlightButNotTheStuckOnes) {
    OpenWithWave();
    // The wave's own arrows would be counted too, so they go first.
    for (GameObject* arrow : GameObject::FindGameObjectsWithTag("EnemyArrow"))
        engine::Destroy(*arrow);
    h.Step();
    const engine::Template* prefab = gm().enemyArrowStatePrefab;
    ASSERT_NE(prefab, nullptr);
    // One arrow flies; one is stuck in the player (halted, kinematic).
    GameObject& flying =
        engine::Instantiate(*prefab, {2.0f, 1.0f, 1.0f}, engine::Quaternion::identity());
    flying.GetComponent<engine::Rigidbody2D>()->SetVelocity({-6.0f, 1.0f});
    GameObject& stuck =
        engine::Instantiate(*prefab, {-6.3f, -2.6f, 1.0f}, engine::Quaternion::identity());
    stuck.GetComponent<engine::Rigidbody2D>()->SetIsKinematic(true);
    stuck.transform().SetParent(&gm().player->transform().Find("body1")->gameObject().transform());

    gm().SaveState();
    // Reading with -1 as the default tells a count that was never written from a saved zero.
    ASSERT_EQ(SettingsStore::GetInt("StateNumOfEnemyArrows", -1), 1);
    EXPECT_NEAR(SettingsStore::GetFloat("StateEnemyArrow0PosX", 0.0f), 2.0f, 0.01f);
    EXPECT_NEAR(SettingsStore::GetFloat("StateEnemyArrow0VelX", 0.0f), -6.0f, 0.01f);
}
