// Two games and a real relay: the victim of the hit that kills sees that hit (its bar goes
// to zero and the hit sounds) before its death begins.
#include "online/DuelShooting.hpp"
#include "online/MultiGameContPhoton.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/RecordingOutput.hpp"
#include "platform/engine/Config.hpp"
#include "platform/realtime/Realtime.hpp"
#include "support/GameProcess.hpp"
#include "support/Harness.hpp"
#include "support/RelayProcess.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using engine::Realtime;
using testing_support::GameProcess;
using namespace std::chrono_literals;

constexpr const char* kRoleVariable = "QF_FATAL_ROLE";

// Counts from the start of the recording and is never reset here, so a caller has to compare two
// readings. Stop events are passed over so that the end of a hit sound does not count as another
// hit.
int HitSounds() {
    int n = 0;
    for (const auto& e : engine::Audio::Current()->recorder()->events())
        if (e.kind != engine::AudioEvent::Kind::Stop && e.clip.starts_with("hit")) ++n;
    return n;
}

} // namespace

// The shooter shoots at the target until it kills it once; the target only stands.
TEST(FatalHit, DISABLED_Game) {
    const char* address = std::getenv(GameProcess::kRelayVariable);
    const char* role = std::getenv(kRoleVariable);
    ASSERT_TRUE(address && role);
    // Any role other than "shooter" makes this process the target.
    const bool shooter = std::string(role) == "shooter";
    testing_support::Harness h;
    engine::Config::Set(Realtime::kRelaySetting, address);
    h.Start("Lobby");
    ASSERT_TRUE(GameProcess::Paced(
        h, [] { return Realtime::InLobby(); }, 10s));
    h.Press("Canvas/Board/EnterName/ButtonCreateOrJoinRoom");
    ASSERT_TRUE(GameProcess::Paced(
        h, [] { return Realtime::InRoom(); }, 10s));
    GameProcess::Mark("inroom");
    ASSERT_TRUE(GameProcess::Paced(
        h, [&] { return h.activeScene() == "MultiMain"; }, 20s));
    auto duel = [] { return MultiGameContPhoton::instance(); };
    if (shooter) {
        ASSERT_TRUE(GameProcess::Paced(
            h,
            [&] {
                online_test::Shoot(h);
                return duel() && duel()->playerScore >= 1;
            },
            40s));
        GameProcess::Mark("killed");
        // The predicate never holds, so this simply keeps the game running for three seconds and
        // its result is of no interest. Without it the shooter would exit at the kill and leave
        // the room while the target is still checking its own death.
        GameProcess::Paced(
            h, [] { return false; }, 3s);
        return;
    }
    // The hit sounds heard while still alive, before the fatal hit came.
    int soundsBeforeFatal = 0;
    ASSERT_TRUE(GameProcess::Paced(
        h,
        [&] {
            // Sampled on each pass while health is above zero, so the last reading leaves out the
            // fatal hit. If a first hit takes health from 100 to 50, its sound is taken in; once
            // the next brings it to 0, the number stays put.
            if (duel() && duel()->playerHealth > 0) soundsBeforeFatal = HitSounds();
            return duel() && duel()->isPlayerDying;
        },
        40s));
    EXPECT_LE(duel()->playerHealth, 0);
    GameProcess::Paced(
        h, [] { return false; }, 200ms);
    EXPECT_GT(HitSounds(), soundsBeforeFatal);
    ASSERT_TRUE(duel()->playerHealthSlider);
    EXPECT_LE(duel()->playerHealthSlider->value(), 0.0f);
    EXPECT_EQ(h.errorCount(), 0);
    GameProcess::Mark("saw");
}

TEST(FatalHit, TheVictimOfTheKillingHitSeesItOnItsBarAndHearsIt) {
    testing_support::RelayProcess relay(QF_RELAY_EXE);
    ASSERT_NE(relay.port(), 0);
    GameProcess shooter("FatalHit.DISABLED_Game", relay.port(), "shooter",
                        {std::string(kRoleVariable) + "=shooter"});
    // The shooter must be in its room before the target starts, so that the target's quick game
    // finds a room to join.
    ASSERT_TRUE(shooter.WaitFor("inroom", 20s)) << shooter.Output();
    GameProcess target("FatalHit.DISABLED_Game", relay.port(), "target",
                       {std::string(kRoleVariable) + "=target"});
    EXPECT_TRUE(target.WaitFor("saw", 60s)) << target.Output();
    // The target marks "saw" even after a failed EXPECT, since only an ASSERT ends the test early;
    // the exit status is what reports those failures.
    EXPECT_EQ(target.Reap(20s), 0) << target.Output();
    EXPECT_TRUE(shooter.Reached("killed")) << shooter.Output();
}
