/*
 * Checks how a duel opens, what both sides tell each other in it, and how it ends when one side
 * goes away. DuelFixture has already brought the game and a scripted peer into one room, so a test
 * moves the game's clock with RunUntilDuelTime or RunFor and then reads the game's objects or what
 * the peer recorded. Messages cross the relay in wall time while the duel's delays run in game
 * time, so a test waits for a condition after crossing from one side to the other. The peer's
 * lists keep growing, so tests clear them or remember their size before an act.
 */
#include "core/ItemTypes.hpp"
#include "core/Wallet.hpp"
#include "online/DuelFixture.hpp"
#include "platform/engine/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <cmath>

using online_test::DuelFixture;

namespace {

// A missing object, renderer or sprite gives an empty name, so a comparison fails with a readable
// message instead of a crash.
std::string SpriteOf(engine::GameObject* go) {
    auto* sr = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
    return sr && sr->sprite ? sr->sprite->name() : "";
}

} // namespace

TEST_F(DuelFixture, NothingGoesOutBeforeThreeSecondsThenTheEntryInOrder) {
    Inventory().currentBow = BowType::Bow2;
    Inventory().currentHelmet = HelmetType::Helmet3;
    RunUntilDuelTime(2.95f);
    // The condition never holds, so the peer listens for the full 100 ms while the game stands
    // still. Anything sent too early gets time to arrive before the lists are checked.
    testing_support::ServeUntil(
        {&peer}, [] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(peer.created.empty());
    EXPECT_TRUE(peer.calls.empty());
    ASSERT_TRUE(Until([&] { return peer.created.size() == 2 && peer.calls.size() == 3; }));
    EXPECT_EQ(peer.created, (std::vector<std::string>{"MultiSerializer", "Multi/arrowNormal"}));
    ASSERT_EQ(peer.calls[0].method, "CurrentItems");
    // The first two values are the bow and helmet chosen above.
    EXPECT_EQ(std::get<std::vector<std::int32_t>>(peer.calls[0].args[0]),
              (std::vector<std::int32_t>{2, 3, 0, 0, 0}));
    ASSERT_EQ(peer.calls[1].method, "SetEnemyStartPosition");
    const auto pos = std::get<relay::Vec3f>(peer.calls[1].args[0]);
    EXPECT_GE(pos.x, -6.0f);
    EXPECT_LE(pos.x, -3.0f);
    EXPECT_GE(pos.y, -3.0f);
    EXPECT_LE(pos.y, 1.0f);
    EXPECT_EQ(pos.z, 0.0f);
    EXPECT_EQ(peer.calls[2].method, "SetEnemyName");
    EXPECT_EQ(std::get<std::string>(peer.calls[2].args[0]), "Ana");
    EXPECT_EQ(peer.calls[1].view, peer.calls[0].view);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(DuelFixture, TheOpponentStandsMirroredWithItsEquipmentAndName) {
    PeerEnters({3, 2, 1, 1, 0}, {-4.5f, 0.5f, 0.0f});
    RunUntilDuelTime(3.1f);
    ASSERT_TRUE(Until([] { return Duel().enemy->activeSelf(); }));
    const engine::Vector3 at = Duel().enemy->transform().position();
    // The peer sent x = -4.5; its mirror image would be 4.5, and the figure stands 0.3 beyond
    // that. The height is taken over unchanged.
    EXPECT_NEAR(at.x, 4.8f, 1e-5f);
    EXPECT_NEAR(at.y, 0.5f, 1e-5f);
    EXPECT_TRUE(Duel().enemyHealthSlider->gameObject().activeSelf());
    // The name is sent after the position, so the figure can stand before its name is there.
    ASSERT_TRUE(Until([] { return Duel().enemyNameText->text == "Rival"; }));
    EXPECT_EQ(Inventory().multiEnemyName, "Rival");
    EXPECT_EQ(Duel().enemyBowType, 3);
    EXPECT_EQ(Duel().enemyHelmetType, 2);
    EXPECT_EQ(SpriteOf(Duel().enemyBow.get()), "battle/bow_Bow3_1");
    EXPECT_EQ(SpriteOf(&Duel().enemyHead->transform().Find("helmet")->gameObject()),
              "battle/helmet_Helmet2");
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(DuelFixture, EquipmentIsTakenOnlyAsFiveValuesInsideTheirKinds) {
    RunUntilDuelTime(3.1f);
    struct Case {
        std::vector<int> items;
        int bow;
    };
    // The order matters: the first list sets bow 3 and none of the refused ones carries a 3, so a
    // bow still at 3 proves the list was dropped. The bounds are tried from both sides: bow 12 and
    // helmet 15 are refused, 11 and 14 taken.
    const Case cases[] = {
        {{3, 2, 1, 1, 0}, 3},     // applied
        {{5, 5, 5}, 3},           // too short: kept
        {{12, 0, 0, 0, 0}, 3},    // bow out of range
        {{1, 15, 0, 0, 0}, 3},    // helmet out of range
        {{1, 0, 0, 3, 0}, 3},     // arrow out of range
        {{-1, 0, 0, 0, 0}, 3},    // negative
        {{1, 0, 0, 0, 0, 0}, 3},  // too long
        {{11, 14, 10, 2, 2}, 11}, // the last of every kind
    };
    for (const Case& c : cases) {
        Duel().EnemyCurrentItemsListReceived(c.items);
        EXPECT_EQ(Duel().enemyBowType, c.bow) << c.items.size();
    }
    EXPECT_EQ(Duel().enemyHelmetType, 14);
    EXPECT_EQ(Duel().enemyArrowType, 2);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(DuelFixture, AnOverlongNameIsCut) {
    RunUntilDuelTime(3.1f);
    Duel().SetEnemyName(std::string(200, 'x'));
    EXPECT_EQ(Duel().enemyNameText->text.size(), MultiGameContPhoton::kMaxEnemyNameBytes);
    // Thirteen letters of two bytes go in and twelve, 24 bytes, come out. The count holds while
    // this source is saved as UTF-8.
    Duel().SetEnemyName("ÇÇÇÇÇÇÇÇÇÇÇÇÇ"); // 26 bytes: cut between characters
    EXPECT_EQ(Duel().enemyNameText->text, "ÇÇÇÇÇÇÇÇÇÇÇÇ");
}

TEST_F(DuelFixture, TheBowStateTravelsEveryThirdTickAndTurnsTheOpponentsBow) {
    PeerEnters();
    RunUntilDuelTime(3.1f);
    ASSERT_TRUE(Until([] { return Duel().enemy->activeSelf(); }));
    Duel().BowPull3();
    EXPECT_EQ(Duel().bowState, 3);
    EXPECT_EQ(SpriteOf(Duel().playerBow.get()), "battle/bow_Standard_3");
    ASSERT_TRUE(Until([&] { return peer.LastCall("CurrentItems") != nullptr; }));
    const std::uint32_t serializer = peer.LastCall("CurrentItems")->view;
    // The view filter is needed because std::get throws on another type, and an arrow's stream
    // begins with a vector instead of a byte.
    auto bowStates = [&] {
        std::vector<std::uint8_t> states;
        for (const auto& s : peer.streams)
            if (s.view == serializer) states.push_back(std::get<std::uint8_t>(s.values.at(0)));
        return states;
    };
    peer.streams.clear();
    RunUntilDuelTime(4.1f);
    ASSERT_TRUE(Until([&] { return bowStates().size() >= 12; }));
    // One second holds 40 / 3, about 13 updates; 12 to 15 leaves room for where the second starts
    // and ends.
    EXPECT_LE(bowStates().size(), 15u); // 40 ticks a second, one in three written
    EXPECT_EQ(bowStates().back(), 3);

    auto stream = [&](std::uint8_t state) {
        std::vector<engine::NetValue> values{state};
        peer.client.SendStream(peerView, values);
        peer.client.Flush();
    };
    ASSERT_TRUE(StreamUntil(peerView, {std::uint8_t{4}},
                            [] { return SpriteOf(Duel().enemyBow.get()) == "battle/bow_Bow3_4"; }));
    // The pointer is kept to show that the states 0 and 5 do not make the game replace the bow
    // object.
    const engine::GameObject* bow = Duel().enemyBow.get();
    stream(0);
    stream(5);
    testing_support::StepUntil(
        h, [] { return false; }, std::chrono::milliseconds(150));
    EXPECT_EQ(Duel().enemyBow.get(), bow);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(DuelFixture, AHiddenOpponentIsAskedForItsPlaceEveryTenthStep) {
    RunUntilDuelTime(3.1f);
    ASSERT_FALSE(Duel().enemy->activeSelf());
    ASSERT_TRUE(Until([&] { return peer.LastCall("PosAndNameReqReceived") != nullptr; }));
    const std::size_t serializers =
        std::count(peer.created.begin(), peer.created.end(), std::string("MultiSerializer"));
    EXPECT_GE(serializers, 2u);
    PeerEnters();
    ASSERT_TRUE(Until([] { return Duel().enemy->activeSelf(); }));
    // Requests sent while the figure was hidden are already in the list, so the count starts
    // behind them.
    const std::size_t asked = peer.calls.size();
    h.RunFor(1.0);
    peer.client.Service();
    std::size_t requests = 0;
    for (std::size_t i = asked; i < peer.calls.size(); ++i)
        requests += peer.calls[i].method == "PosAndNameReqReceived";
    EXPECT_EQ(requests, 0u);
}

TEST_F(DuelFixture, WhenTheOpponentLeavesARandomMatchIsWonWithCoinsOnce) {
    PeerEnters();
    RunUntilDuelTime(3.1f);
    const int coins = Wallet::Coins();
    peer.client.LeaveRoom();
    ASSERT_TRUE(Until([] { return Duel().isGameOver; }));
    EXPECT_TRUE(Duel().gameOverScreen->activeSelf());
    EXPECT_FALSE(Duel().tickImage->activeSelf());
    // The coins and the tick come about a second after the end screen, not with it.
    h.RunFor(1.05);
    EXPECT_EQ(Wallet::Coins(), coins + 300);
    EXPECT_TRUE(Duel().tickImage->activeSelf());
    EXPECT_NE(Duel().coinEarnedText->text.find(" 300"), std::string::npos);
    ASSERT_TRUE(Until([&] { return h.activeScene() == "Lobby"; }));
    // Checked again in the lobby, since a second payment on the way out would show here.
    EXPECT_EQ(Wallet::Coins(), coins + 300);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(DuelFixture, SendingTheAppAwayLeavesWithoutCoins) {
    RunUntilDuelTime(3.1f);
    const int coins = Wallet::Coins();
    h.runtime().SetPaused(true);
    h.runtime().SetPaused(false);
    // No frame runs between the pause and this check, so the duel must end inside SetPaused
    // itself.
    EXPECT_TRUE(Duel().isGameOver);
    ASSERT_TRUE(Until([&] { return h.activeScene() == "Lobby"; }));
    EXPECT_EQ(Wallet::Coins(), coins);
    EXPECT_GE(peer.othersLeft, 0);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(DuelFixture, TheHeadFollowsTheAimByAboutHalf) {
    RunUntilDuelTime(3.1f);
    Duel().ChangeBowRotation(engine::Quaternion::Euler(0.0f, 0.0f, 40.0f));
    EXPECT_NEAR(Duel().playerBow->transform().eulerAngles().z, 40.0f, 1e-3f);
    const float head = Duel().playerHead->transform().eulerAngles().z;
    // Halving z of a rotation about z and keeping w halves the tangent of the half angle: tan 20°
    // / 2 is about 0.182, which gives 20.63° rather than 20°. The tolerance of 0.01 tells the two
    // apart.
    const float expected =
        2.0f * std::atan(std::tan(20.0f * 3.14159265f / 180.0f) / 2.0f) * 180.0f / 3.14159265f;
    EXPECT_NEAR(head, expected, 0.01f);
}

TEST_F(DuelFixture, TheQuiverDrawHidesTheDrawingArmForItsTime) {
    // Just after the three-second entry the draw is still running; by 4.05 it must be over.
    RunUntilDuelTime(3.02f);
    engine::Transform& bow = Duel().playerBow->transform();
    EXPECT_FALSE(bow.Find("handRight")->gameObject().activeSelf());
    EXPECT_FALSE(bow.Find("Arrow")->gameObject().activeSelf());
    EXPECT_TRUE(Duel().pstart);
    RunUntilDuelTime(4.05f);
    EXPECT_TRUE(bow.Find("handRight")->gameObject().activeSelf());
    EXPECT_TRUE(bow.Find("Arrow")->gameObject().activeSelf());
    EXPECT_FALSE(Duel().pstart);
}
