/*
 * Scenarios write stored settings and serve a network time, open a map scene, then read back the
 * scene objects, the wallet and the settings. CRActive tells whether a chest waits and
 * CRChestPosIndex where, while LastCampaignRewardTime holds the start of the sixteen-hour wait.
 * The network time arrives asynchronously, so a scenario waits for a visible effect of it before
 * checking that a chest is absent. The last test opens no scene and draws rewards directly.
 */
#include "menus/CampaignFixture.hpp"

#include "core/Wallet.hpp"
#include "menus/campaign/CampaignChest.hpp"
#include "platform/engine/Random.hpp"
#include "platform/ui/RectTransform.hpp"

#include <algorithm>

using namespace std::chrono;

namespace {

// Adds the clock part to local midnight of the date, with no time zone conversion, so two results
// differ by exactly what the wall clock shows.
StoredTime::LocalTime At(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
    return local_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
}

class CampaignChestTest : public menus_test::CampaignFixture {
  protected:
    static std::string Place(int index) {
        return std::string(kContent) + "ChestPlace" + std::to_string(index);
    }
    // The placed chests of the open map, by their place's index.
    int ChestIndex(const char* name) const {
        // Places run from 0 to 11. The chest is matched by exactly equal anchored positions, and a
        // missing chest or one that is on no place gives -1.
        for (int i = 0; i < 12; ++i) {
            const engine::GameObject* place = h.Find(Place(i));
            const engine::GameObject* chest = h.Find(std::string(kContent) + name);
            if (!place || !chest) continue;
            const auto* a = place->GetComponent<engine::RectTransform>();
            const auto* b = chest->GetComponent<engine::RectTransform>();
            if (a->anchoredPosition == b->anchoredPosition) return i;
        }
        return -1;
    }
    // The checks at entry that read a stored opening time and had a network time so far.
    int HoursChecks() const {
        // The log keeps growing, so a caller compares this count with one taken earlier to notice
        // a new check.
        return static_cast<int>(
            std::count_if(h.log().begin(), h.log().end(), [](const std::string& line) {
                return line.starts_with("totalhours: ");
            }));
    }
    // The stored opening time as the game writes local time.
    static std::string Stored(StoredTime::LocalTime local) {
        return StoredTime::FormatAutomationDate(StoredTime::ToAutomationDate(local));
    }
};

TEST_F(CampaignChestTest, AChestWaitsOnTheFirstVisitOpensAndComesBackAfterSixteenHours) {
    ServeNetworkTime(At(2024, 3, 7, 10, 0, 0));
    Open("CampaignMapB");
    ASSERT_TRUE(WaitFor([&] { return h.Find(std::string(kContent) + "closedChest"); }));
    EXPECT_EQ(SettingsStore::GetInt("CRActive", 0), 1);
    // The place is not fixed by the test, so the stored index is read back and compared with where
    // the chest really stands.
    const int index = SettingsStore::GetInt("CRChestPosIndex", -1);
    EXPECT_EQ(ChestIndex("closedChest"), index);

    h.Press(std::string(kContent) + "closedChest");
    h.Step();
    EXPECT_EQ(h.Find(std::string(kContent) + "closedChest"), nullptr);
    ASSERT_NE(h.Find(std::string(kContent) + "openedChest"), nullptr);
    // The reward comes late: nothing is paid 1.6 seconds after the tap, and it must be there 0.2
    // seconds later.
    h.RunFor(1.6);
    EXPECT_EQ(Wallet::Coins() + Wallet::Diamonds(), 0);
    h.RunFor(0.2);
    const bool diamonds = Wallet::Diamonds() > 0;
    if (diamonds)
        EXPECT_TRUE(Wallet::Diamonds() == 1 || Wallet::Diamonds() == 2);
    else
        EXPECT_TRUE(Wallet::Coins() >= 500 && Wallet::Coins() <= 1000) << Wallet::Coins();
    // The default of 1 makes a missing key fail here, so the chest must really have been stored as
    // taken.
    EXPECT_EQ(SettingsStore::GetInt("CRActive", 1), 0);
    ASSERT_TRUE(WaitFor([] { return SettingsStore::GetString("LastCampaignRewardTime") != ""; }));
    EXPECT_EQ(
        SettingsStore::GetString("LastCampaignRewardTime"),
        StoredTime::FormatAutomationDate(StoredTime::ToAutomationDate(At(2024, 3, 7, 10, 0, 0))));
    h.RunFor(1.1);
    EXPECT_EQ(h.Find(std::string(kContent) + "openedChest"), nullptr);

    // One second short of sixteen hours: none; at sixteen hours: a new one.
    ServeNetworkTime(At(2024, 3, 8, 1, 59, 59));
    // Counted before the map is reopened, so that a higher count can only come from the check made
    // on this visit.
    const int checks = HoursChecks();
    Reopen("CampaignMapC");
    // The answer comes from a thread: wait for the check that read it.
    ASSERT_TRUE(WaitFor([&] { return HoursChecks() > checks; }));
    EXPECT_EQ(h.Find(std::string(kContent) + "closedChest"), nullptr);
    EXPECT_EQ(SettingsStore::GetInt("CRActive", 0), 0);
    // The opening was stored as 10:00 on 7 March, so 02:00 on 8 March is exactly sixteen hours
    // later and the limit itself already counts.
    ServeNetworkTime(At(2024, 3, 8, 2, 0, 0));
    Reopen("CampaignMapC");
    ASSERT_TRUE(WaitFor([&] { return h.Find(std::string(kContent) + "closedChest"); }));
    EXPECT_EQ(SettingsStore::GetInt("CRActive", 0), 1);
}

TEST_F(CampaignChestTest, AWaitingChestShowsAtItsPlaceOnEitherMapWithoutNetworkTime) {
    SettingsStore::SetInt("CRActive", 1);
    SettingsStore::SetInt("CRChestPosIndex", 7);
    Open("CampaignMapC");
    EXPECT_EQ(ChestIndex("closedChest"), 7);
    Reopen("CampaignMapB");
    EXPECT_EQ(ChestIndex("closedChest"), 7);
    Reopen("CampaignMapA");
    // Map A shows no chest even while CRActive is still 1.
    EXPECT_EQ(h.Find(std::string(kContent) + "closedChest"), nullptr);

    // A stored place out of range falls back to the first.
    SettingsStore::SetInt("CRChestPosIndex", 40);
    Reopen("CampaignMapB");
    EXPECT_EQ(ChestIndex("closedChest"), 0);
    EXPECT_EQ(SettingsStore::GetInt("CRChestPosIndex", -1), 0);
}

// Opened while the network time is unknown: paid, and the sixteen hours start at the next
// network time instead of being wiped.
TEST_F(CampaignChestTest, AChestOpenedOfflineStartsItsWaitAtTheNextNetworkTime) {
    // Written in the game's own format, so that the later comparison can require the very same
    // text.
    const std::string before =
        StoredTime::FormatAutomationDate(StoredTime::ToAutomationDate(At(2024, 3, 1, 8, 0, 0)));
    SettingsStore::SetString("LastCampaignRewardTime", before);
    SettingsStore::SetInt("CRActive", 1);
    SettingsStore::SetInt("CRChestPosIndex", 3);
    Open("CampaignMapB");
    h.Press(std::string(kContent) + "closedChest");
    h.RunFor(1.8);
    ASSERT_TRUE(WaitFor([] { return SettingsStore::GetInt("CROpenedWithoutTime", 0) == 1; }));
    EXPECT_GT(Wallet::Coins() + Wallet::Diamonds(), 0);
    EXPECT_EQ(SettingsStore::GetInt("CRActive", 1), 0);
    h.RunFor(1.5);
    // The chest has paid, yet the old opening time stays, because no network time was there to
    // replace it.
    EXPECT_EQ(SettingsStore::GetString("LastCampaignRewardTime"), before);

    // Online again, days after the last stored opening: no chest, the wait starts now.
    ServeNetworkTime(At(2024, 3, 9, 12, 0, 0));
    Reopen("CampaignMapB");
    ASSERT_TRUE(WaitFor([] {
        return SettingsStore::GetString("LastCampaignRewardTime") ==
               Stored(At(2024, 3, 9, 12, 0, 0));
    }));
    // A few more frames give a wrongly placed chest the chance to appear before its absence is
    // checked.
    h.Step(3);
    EXPECT_EQ(h.Find(std::string(kContent) + "closedChest"), nullptr);
    // The marker must be removed, not just set to 0, or a later visit could still find the key.
    EXPECT_FALSE(SettingsStore::HasKey("CROpenedWithoutTime"));
    EXPECT_EQ(HoursChecks(), 0);
}

TEST_F(CampaignChestTest, AnUnreadableOpeningTimeStartsTheWaitAnew) {
    SettingsStore::SetString("LastCampaignRewardTime", "45358,5");
    ServeNetworkTime(At(2024, 3, 9, 12, 0, 0));
    Open("CampaignMapB");
    ASSERT_TRUE(WaitFor([] {
        return SettingsStore::GetString("LastCampaignRewardTime") ==
               Stored(At(2024, 3, 9, 12, 0, 0));
    }));
    h.Step(3);
    EXPECT_EQ(h.Find(std::string(kContent) + "closedChest"), nullptr);
    // No hours are counted from the bad text; the wait simply begins at the network time just
    // received.
    EXPECT_EQ(HoursChecks(), 0);
}

TEST(CampaignChestDraws, RewardsCoverBothEndsAndDiamondsComeAboutHalfTheTime) {
    // A fixed seed makes the same draws come up in every run, so the share checked below cannot
    // fail by chance.
    engine::Random::InitState(11);
    int diamonds = 0;
    bool one = false, two = false, low = false, high = false;
    for (int i = 0; i < 20000; ++i) {
        const CampaignChest::Reward r = CampaignChest::DrawReward();
        if (r.diamonds) {
            ++diamonds;
            ASSERT_TRUE(r.amount == 1 || r.amount == 2);
            one |= r.amount == 1;
            two |= r.amount == 2;
        } else {
            ASSERT_TRUE(r.amount >= 500 && r.amount <= 1000);
            low |= r.amount == 500;
            high |= r.amount == 1000;
        }
    }
    // With roughly 9800 coin draws over the 501 amounts from 500 to 1000, even draws would hit
    // each end about twenty times.
    EXPECT_TRUE(one && two && low && high);
    // The tolerance accepts 9800 to 10600 diamond draws out of 20000.
    EXPECT_NEAR(diamonds / 20000.0, 0.51, 0.02);
}

} // namespace
