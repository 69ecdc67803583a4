/*
 * Checks that a wave made of bats alone ends when they are shot and is followed by another wave.
 * Whether such a wave comes up depends on the random seed, so the test opens the level with a
 * fresh harness for up to 12 seeds and fights the first one that sends bats and no archers. If no
 * seed does, the test fails rather than passing unchecked.
 */
#include "CreatureFixture.hpp"

#include <set>

using engine::GameObject;

namespace {

// The pointers are good only until the bats are destroyed, so the list is built anew after frames
// have run.
std::vector<BatBehaviour*> Flying() {
    std::vector<BatBehaviour*> out;
    for (BatBehaviour* bat : engine::FindObjectsOfType<BatBehaviour>())
        if (!bat->isDead) out.push_back(bat);
    return out;
}

} // namespace

// Map A level 12 sends one Yellow per wave, or a bat in its place half of the time: a wave of
// bats only must end with its bats, and the next wave comes.
TEST(BatWave, AWaveOfBatsOnlyIsFoughtToItsEndAndTheNextWaveComes) {
    bool found = false;
    for (std::uint64_t seed = 1; seed <= 12 && !found; ++seed) {
        testing_support::Harness::Options options;
        options.seed = seed;
        testing_support::Harness h(options);
        engine::PlayerPrefs::SetInt("vis_bat", 1);
        h.Start("SingleMain");
        InventoryController& inv = *InventoryController::instance();
        inv.campaignMode = true;
        inv.campaignIslandNo = 0;
        inv.campaignLevel = 12;
        h.Step(2);
        if (!BattleFixture::LiveEnemies().empty() || Flying().empty()) {
            inv.campaignMode = false;
            continue;
        }
        found = true;
        // Kept only to compare identities: a bat whose object is not in here belongs to a later
        // wave.
        std::set<const GameObject*> first;
        for (BatBehaviour* bat : Flying())
            first.insert(&bat->gameObject());
        h.RunFor(2.0);
        for (BatBehaviour* bat : Flying())
            CreatureFixture::ArrowAt(bat->transform().position());
        h.Step(2);
        EXPECT_TRUE(Flying().empty()) << "seed " << seed;
        bool next = false;
        // The next wave may bring an archer or another bat, and either one counts. The search
        // gives up after 360 frames.
        for (int frame = 0; frame < 60 * 6 && !next; ++frame) {
            h.Step();
            next = !BattleFixture::LiveEnemies().empty();
            for (BatBehaviour* bat : Flying())
                next = next || !first.contains(&bat->gameObject());
        }
        EXPECT_TRUE(next) << "seed " << seed << ": no wave after the bats";
        // The first wave held a single bat, so one kill is all that may be counted.
        EXPECT_EQ(GameManager::instance()->score, 1);
        EXPECT_EQ(h.errorCount(), 0);
        inv.campaignMode = false;
    }
    EXPECT_TRUE(found) << "no seed sent bats only";
}
