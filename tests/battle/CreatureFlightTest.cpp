#include "CreatureFixture.hpp"

#include "battle/creatures/DragonFlameMovement.hpp"
#include "core/SoundController.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/RecordingOutput.hpp"
#include "platform/engine/Random.hpp"

#include <cstdint>
#include <string_view>

using engine::GameObject;

// Creatures and fireballs flown on their own paths at an idle player: nothing is placed.
class CreatureFlightTest : public CreatureFixture {
  protected:
    static int Taken(DamageCause cause) { return gm().damageTaken[static_cast<size_t>(cause)]; }
    // Flies a creature from its template with a seed until it has left the field; the player
    // cannot die meanwhile.
    void Fly(std::string_view path, std::uint64_t seed) {
        gm().playerHealth = 10000;
        engine::Random::InitState(seed);
        engine::Ref<GameObject> creature(Spawn(path).gameObject());
        for (int frame = 0; frame < 60 * 13 && creature; ++frame)
            h.Step();
        EXPECT_FALSE(creature) << path << " still flying";
    }
    // How often the clip started since the recorder was last cleared.
    int Heard(const engine::AudioClipPtr& clip) const {
        int n = 0;
        for (const auto& e : recorder.events())
            if (clip && e.clip == clip->name()) ++n;
        return n;
    }

    engine::RecordingOutput& recorder = *engine::Audio::Current()->recorder();
};

TEST_F(CreatureFlightTest, BatsAndRavensOnTheirOwnPathsBiteThePlayer) {
    OpenWithWave();
    Disarm();
    const SoundController& sounds = *SoundController::instance();
    for (const char* path : {"Single/Bat", "Single/Raven"}) {
        int biting = 0;
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            recorder.Clear();
            const int before = Taken(DamageCause::CreatureBites);
            Fly(path, seed);
            const int bites = Heard(sounds.batBite);
            EXPECT_EQ(Taken(DamageCause::CreatureBites) - before, 50 * bites) << path << seed;
            // A swoop touches the head, the legs, or both once.
            EXPECT_LE(bites, 2) << path << seed;
            if (bites > 0) ++biting;
        }
        EXPECT_GE(biting, 4) << path;
    }
    EXPECT_EQ(Taken(DamageCause::ArcherArrows), 0);
}

TEST_F(CreatureFlightTest, TheSmallDragonsFireBurnsThePlayerItPassesOver) {
    OpenWithWave();
    Disarm();
    int burning = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        const int before = Taken(DamageCause::CreatureFire);
        Fly("Single/Dragon", seed);
        if (Taken(DamageCause::CreatureFire) > before) ++burning;
    }
    EXPECT_GE(burning, 2);
    EXPECT_EQ(Taken(DamageCause::ArcherArrows), 0);
}

TEST_F(CreatureFlightTest, AnIdlePlayerOnADragonLevelIsBurnedByTheFireballs) {
    OpenCampaign(2, 34);
    ASSERT_NE(Dragon(), nullptr);
    int fireballs = 0;
    for (int frame = 0; frame < 60 * 15; ++frame) {
        fireballs = std::max(
            fireballs, static_cast<int>(engine::FindObjectsOfType<DragonFlameMovement>().size()));
        h.Step();
    }
    EXPECT_GT(fireballs, 0);
    // Every burst reaches him: each fireball costs 2 a zone it touches.
    EXPECT_GE(Taken(DamageCause::DragonFire), 20);
    EXPECT_EQ(100 - gm().playerHealth, Taken(DamageCause::DragonFire));
    EXPECT_FALSE(gm().isGameOver);
    inventory().campaignMode = false;
}
