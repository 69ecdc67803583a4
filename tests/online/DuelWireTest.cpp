// What the duel's arrows put on the wire and take from it: the mirrored stream, the killing
// hit before the kill, and the flame of a copy thrown in the batch that created it.
#include "core/InventoryController.hpp"
#include "core/ItemTypes.hpp"
#include "online/ArrowMovementPhoton.hpp"
#include "online/DuelFixture.hpp"
#include "online/DuelShooting.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/realtime/NetworkView.hpp"

#include <algorithm>

using online_test::DuelFixture;

namespace {

ArrowMovementPhoton* Copy() {
    for (auto* a : engine::FindObjectsOfType<ArrowMovementPhoton>(true))
        if (!a->isMine()) return a;
    return nullptr;
}

} // namespace

TEST_F(DuelFixture, TheArrowStreamCarriesThePositionMirroredAndTheVelocity) {
    PeerEnters();
    RunUntilDuelTime(3.5f);
    engine::GameObject* arrow = Duel().activeArrow.get();
    ASSERT_NE(arrow, nullptr);
    const std::uint32_t view = arrow->GetComponent<engine::NetworkView>()->viewId();
    peer.streams.clear();
    ASSERT_TRUE(Until([&] {
        return std::any_of(peer.streams.begin(), peer.streams.end(),
                           [&](const auto& s) { return s.view == view; });
    }));
    const engine::Vector3 p = arrow->transform().position();
    const auto last = std::find_if(peer.streams.rbegin(), peer.streams.rend(),
                                   [&](const auto& s) { return s.view == view; });
    ASSERT_EQ(last->values.size(), 3u);
    const auto& at = std::get<relay::Vec2f>(last->values[0]);
    EXPECT_NEAR(at.x, -p.x, 1e-4f);
    EXPECT_NEAR(at.y, p.y, 1e-4f);
    EXPECT_LT(p.x, 0.0f); // the player's side: the opponent reads it on its right
    EXPECT_EQ(std::get<relay::Vec2f>(last->values[1]), (relay::Vec2f{0.0f, 0.0f}));
    EXPECT_NEAR(std::get<float>(last->values[2]), arrow->transform().eulerAngles().z, 1e-3f);
}

// The player's own arrows fly through the triggers of the opponent's figure until one kills;
// the opponent learns of that hit before "PlayerKilled".
TEST_F(DuelFixture, TheKillingHitThroughTheTriggersGoesOutBeforeTheKill) {
    PeerEnters({0, 0, 0, 0, 0});
    RunUntilDuelTime(3.2f);
    const float start = engine::Time::time();
    while (Duel().playerScore == 0 && engine::Time::time() - start < 40.0f) {
        online_test::Shoot(h);
        peer.client.Service();
        h.Step();
    }
    ASSERT_EQ(Duel().playerScore, 1);
    ASSERT_TRUE(Until([&] { return peer.LastCall("PlayerKilled") != nullptr; }));
    const auto killed = std::find_if(peer.calls.begin(), peer.calls.end(),
                                     [](const auto& c) { return c.method == "PlayerKilled"; });
    const auto hit = std::find_if(peer.calls.rbegin(), peer.calls.rend(), [](const auto& c) {
        return c.method == "EnemyHeadShot" || c.method == "EnemyBodyShot" ||
               c.method == "EnemyLegShot";
    });
    ASSERT_NE(hit, peer.calls.rend());
    EXPECT_LT(hit.base() - 1, killed);
    // The two body hits (or the head) the opponent was told of add up to the kill.
    int damage = 0;
    for (auto c = peer.calls.begin(); c != killed; ++c)
        damage += c->method == "EnemyHeadShot"   ? 100
                  : c->method == "EnemyBodyShot" ? 50
                  : c->method == "EnemyLegShot"  ? 34
                                                 : 0;
    EXPECT_GE(damage, 100);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(DuelFixture, ACopyThrownInTheBatchThatCreatedItShowsItsFlame) {
    PeerEnters({0, 0, 0, 1, 0});
    RunUntilDuelTime(3.2f);
    const std::uint32_t arrowView = peerView + 1;
    peer.client.SendInstantiate(arrowView, "Multi/arrowFlamed", {-5.0f, 0.5f, 0.0f}, {}, 0);
    peer.client.SendRpc(arrowView, "ArrowThrown", true, {});
    ASSERT_TRUE(Until([] { return Copy() && Copy()->isThrown; }));
    h.Step(3);
    engine::Transform* fire = Copy()->transform().Find("fireAnim");
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->gameObject().activeSelf());
    EXPECT_EQ(h.errorCount(), 0);
}

namespace {

// Shoots at the part until the opponent's health changes; whether it did in time.
bool HitUntilHealthChanges(testing_support::Harness& h, testing_support::RelayPeer& peer,
                           std::string_view part, float above = 0.0f) {
    const int before = MultiGameContPhoton::instance()->enemyHealth;
    const float start = engine::Time::time();
    while (MultiGameContPhoton::instance()->enemyHealth == before &&
           engine::Time::time() - start < 30.0f) {
        online_test::Shoot(h, part, above);
        peer.client.Service();
        h.Step();
    }
    return MultiGameContPhoton::instance()->enemyHealth != before;
}

} // namespace

TEST_F(DuelFixture, OwnArrowsHitTheHeadTheLegsAndTheBodyThroughTheirTriggers) {
    PeerEnters({0, 0, 0, 0, 0});
    RunUntilDuelTime(3.2f);
    ASSERT_TRUE(HitUntilHealthChanges(h, peer, "head", 0.25f));
    EXPECT_EQ(Duel().enemyHealth, 0);
    EXPECT_TRUE(Duel().isEnemyDying);
    ASSERT_TRUE(Until([&] { return peer.LastCall("EnemyHeadShot") != nullptr; }));
    // The next round: the opponent stands again.
    h.RunFor(2.1);
    Call("SetEnemyStartPosition", {relay::Vec3f{-4.5f, 0.5f, 0.0f}});
    ASSERT_TRUE(Until([] { return Duel().enemy->activeSelf(); }));
    RunUntilDuelTime(engine::Time::time() - entered + 1.2f);

    ASSERT_TRUE(HitUntilHealthChanges(h, peer, "legs"));
    EXPECT_EQ(Duel().enemyHealth, 66);
    ASSERT_TRUE(Until([&] { return peer.LastCall("EnemyLegShot") != nullptr; }));
    // A strong arrow goes through: it hits, and flies on instead of sticking.
    auto stuck = [] {
        std::size_t n = 0;
        for (auto* a : Duel().enemy->GetComponentsInChildren<ArrowMovementPhoton>(true))
            if (const auto* body = a->GetComponent<engine::Rigidbody2D>();
                body && body->isKinematic())
                ++n;
        return n;
    };
    const std::size_t before = stuck();
    InventoryController::instance()->SetCurrentArrowInGame(ArrowType::Strong);
    ASSERT_TRUE(HitUntilHealthChanges(h, peer, "body"));
    EXPECT_EQ(Duel().enemyHealth, 16);
    EXPECT_EQ(stuck(), before);
    ASSERT_TRUE(Until([&] { return peer.LastCall("EnemyBodyShot") != nullptr; }));
    EXPECT_EQ(h.errorCount(), 0);
}

// An object named "shieldEnemy" in the flight's way: the arrow sticks in it, its collider
// stays on, and the opponent takes nothing.
TEST_F(DuelFixture, AnArrowInTheShieldSticksThereWithItsColliderOn) {
    PeerEnters({0, 0, 0, 0, 0});
    RunUntilDuelTime(3.2f);
    const engine::Vector3 body = Duel().enemy->transform().Find("body")->position();
    engine::GameObject& shield = engine::GameObject::Create("shieldEnemy");
    shield.transform().SetPosition({body.x - 0.6f, body.y, 0.0f});
    auto& wall = shield.AddComponent<engine::BoxCollider2D>();
    wall.SetSize({0.3f, 6.0f});
    wall.SetIsTrigger(true);
    ArrowMovementPhoton* stuck = nullptr;
    const float start = engine::Time::time();
    while (!stuck && engine::Time::time() - start < 20.0f) {
        online_test::Shoot(h);
        peer.client.Service();
        h.Step();
        for (auto* a : shield.GetComponentsInChildren<ArrowMovementPhoton>(true))
            stuck = a;
    }
    ASSERT_NE(stuck, nullptr);
    EXPECT_TRUE(stuck->GetComponent<engine::Rigidbody2D>()->isKinematic());
    EXPECT_TRUE(stuck->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_EQ(Duel().enemyHealth, 100);
    EXPECT_EQ(h.errorCount(), 0);
}
