/*
 * Starts the game with ads that must be closed by hand, waits for the main menu, then plays the
 * part of the player through the harness. The tests follow an interstitial and a rewarded video
 * from the controller's call to the closed card, watching the callback, the card objects and the
 * music volume. The settings made in SetUp fix the times that the tests wait for.
 */
#include "core/BGMusicController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Config.hpp"
#include "platform/sdk/AdNetwork.hpp"
#include "platform/sdk/LocalNotifications.hpp"
#include "services/AdController.hpp"
#include "services/AdMobController.hpp"
#include "services/FacebookController.hpp"
#include "services/FirebaseController.hpp"
#include "services/GPGSController.hpp"
#include "services/LocalNotificationController.hpp"
#include "services/MaxController.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using engine::AdNetwork;
using engine::Config;
using testing_support::Harness;

namespace {

// The whole string must match; a longer text that contains it does not count.
bool Drawn(const Harness& h, const std::string& text) {
    const auto texts = h.DrawnTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The whole start-up road, with ads shown as cards a player closes.
class AdCardScenarioTest : public ::testing::Test {
  protected:
    Harness h;

    void SetUp() override {
        // The settings come before Start, so the start-up code already runs under them.
        Config::Set("ads.auto_close", "false");
        Config::Set("ads.close_after_seconds", "2");
        Config::Set("ads.reward_after_seconds", "2");
        Config::Set("device.internet", "lan");
        h.Start();
        h.RunFor(3.5); // the splash opens the main menu; the first ads have loaded
        ASSERT_EQ(h.activeScene(), "MainMenu");
    }

    // Returns -1 when there is no controller or source, so a missing player is not mistaken for
    // silence, which is 0.
    float musicVolume() const {
        const BGMusicController* music = BGMusicController::instance();
        return music && music->source ? music->source->volume() : -1.0f;
    }
};

TEST_F(AdCardScenarioTest, TheRunLongControllersOutliveTheSplash) {
    EXPECT_NE(AdController::instance(), nullptr);
    EXPECT_NE(MaxController::instance(), nullptr);
    EXPECT_NE(AdMobController::instance(), nullptr);
    EXPECT_NE(FirebaseController::instance(), nullptr);
    EXPECT_NE(FacebookController::instance(), nullptr);
    EXPECT_EQ(LocalNotificationController::instance(), nullptr); // lived with the splash
    // The two notifications stay scheduled although the controller is gone.
    EXPECT_EQ(engine::LocalNotifications::Scheduled().size(), 2u);
    EXPECT_TRUE(AdNetwork::Get().isInitialized());
    EXPECT_NE(h.Find("AdBanner"), nullptr);
    EXPECT_TRUE(Drawn(h, "Advertisement")); // the banner in the current language
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(AdCardScenarioTest, AnInterstitialIsACardThePlayerClosesAndTheMusicComesBack) {
    const float before = musicVolume();
    // If the music were silent from the start, the checks for silence and for its return would
    // prove nothing.
    ASSERT_GT(before, 0.0f);
    ASSERT_TRUE(AdController::instance()->IsInterstitialReady());
    int closed = 0;
    AdController::instance()->ShowInterstitial([&] { ++closed; });
    h.Step(2);
    ASSERT_NE(h.Find("AdCard"), nullptr);
    EXPECT_TRUE(Drawn(h, "Advertisement"));
    EXPECT_EQ(h.Find("AdCard/Close"), nullptr); // not before two seconds
    EXPECT_EQ(musicVolume(), 0.0f);
    // Just past the two seconds set in SetUp, so the close button has appeared.
    h.RunFor(2.1);
    h.Press("AdCard/Close");
    h.Step(2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(h.Find("AdCard"), nullptr);
    EXPECT_EQ(musicVolume(), before);
}

TEST_F(AdCardScenarioTest, ARewardedVideoPaysBeforeItsCardCloses) {
    const float before = musicVolume();
    ASSERT_TRUE(AdController::instance()->IsRewardedReady());
    int paid = 0;
    AdController::instance()->ShowRewarded([&] { ++paid; });
    h.Step(2);
    EXPECT_TRUE(Drawn(h, "Rewarded video"));
    EXPECT_EQ(musicVolume(), 0.0f);
    h.RunFor(2.1);
    // Checked before the close button is pressed: the reward comes from the time watched, not from
    // closing the card.
    EXPECT_EQ(paid, 1);
    h.Press("AdCard/Close");
    h.Step(2);
    EXPECT_EQ(h.Find("AdCard"), nullptr);
    EXPECT_EQ(musicVolume(), before);
    EXPECT_FALSE(h.LogContains("closed without reward"));
}

} // namespace
