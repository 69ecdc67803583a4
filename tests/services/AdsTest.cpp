/*
 * Runs the ad controllers against the platform layer's AdNetwork, whose load times, failures and
 * rewards are steered through Config keys. AdWorld prepares the config, and Boot then creates the
 * controllers and the music and attaches listeners that write the full-screen SDK events to a
 * list. The tests call AdController, step frames, and compare callbacks, event list, music volume
 * and log. What must hold at start-up is written before Boot, and what changes during the run is
 * written after it. Tests that loop over cases build a new AdWorld for each case, so no
 * controller, counter or stored callback carries over.
 */
#include "core/BGMusicController.hpp"
#include "core/SettingsStore.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"
#include "platform/sdk/AdNetwork.hpp"
#include "services/AdController.hpp"
#include "services/FirebaseController.hpp"
#include "services/MaxController.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

using engine::AdNetwork;
using engine::Config;
using engine::GameObject;
using testing_support::Harness;

namespace {

// The ad controllers of the start-up scene, the music, and a record of the SDK's events.
class AdWorld {
  public:
    // Members are built before the constructor's body runs, so the harness is up by the time
    // Config is written there.
    Harness h{Harness::EngineOnly()};
    std::vector<std::string> events;
    engine::AudioSource* music = nullptr;

    // Zero load seconds lets a load be answered within a few frames. The device starts with a
    // connection, which the offline case below replaces by "none".
    AdWorld() {
        Config::Set("ads.load_seconds", "0");
        Config::Set("device.internet", "lan");
    }

    void Boot() {
        GameObject::Create("FirebaseController").AddComponent<FirebaseController>();
        GameObject::Create("MaxController").AddComponent<MaxController>();
        GameObject::Create("AdController").AddComponent<AdController>();
        GameObject& musicObject = GameObject::Create("BGMusicController");
        music = &musicObject.AddComponent<engine::AudioSource>();
        // Starting from the on volume lets the tests see both the mute during an ad and the return
        // afterwards.
        music->SetVolume(BGMusicController::kVolumeOn);
        musicObject.AddComponent<BGMusicController>().source = engine::Ref(music);
        // The listeners must be attached before the first frames run, otherwise the answers to the
        // first loads would be missing from the list.
        Record();
        h.Step(3); // start, SDK started, first loads answered
    }

    // The listeners hold copies of note, which holds this pointer, so the AdWorld must neither
    // move nor die while the SDK can still raise events.
    void Record() {
        GameObject& recorder = GameObject::Create("recorder");
        AdNetwork& sdk = AdNetwork::Get();
        const auto note = [this](std::string what) { events.push_back(std::move(what)); };
        for (auto [name, format] :
             {std::pair{"interstitial", &sdk.interstitial}, std::pair{"rewarded", &sdk.rewarded}}) {
            // Copied into a std::string because name is a plain character pointer, and adding a
            // literal to that would not compile.
            const std::string n = name;
            format->loaded.AddListener(recorder, [=](const std::string&) { note(n + " loaded"); });
            format->loadFailed.AddListener(
                recorder,
                [=](const std::string&, const AdNetwork::Error&) { note(n + " load failed"); });
            format->displayed.AddListener(recorder,
                                          [=](const std::string&) { note(n + " displayed"); });
            format->displayFailed.AddListener(
                recorder,
                [=](const std::string&, const AdNetwork::Error&) { note(n + " display failed"); });
            format->hidden.AddListener(recorder, [=](const std::string&) { note(n + " hidden"); });
        }
        // This event exists for rewarded videos only, so it is noted without a format in front.
        sdk.rewardedReceivedReward.AddListener(
            recorder, [=](const std::string&, const AdNetwork::Reward&) { note("reward"); });
    }

    // Both accessors dereference the controller's instance, so they can be used only after Boot
    // has added the components.
    AdController& ads() { return *AdController::instance(); }
    MaxController& max() { return *MaxController::instance(); }
};

// Inheriting AdWorld lets a test body use Boot, ads() and h directly. Boot is not called in a
// SetUp, which leaves each test room to write settings first.
class AdsTest : public ::testing::Test, public AdWorld {};

TEST_F(AdsTest, FullScreenAdsSendTheSdkEventsInOrderAndMuteTheMusicMeanwhile) {
    Boot();
    // The two first loads may be answered in either order, so they are sorted before the
    // comparison. The events after the clear are compared in the order in which they came.
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial loaded", "rewarded loaded"}));
    events.clear();

    int shown = 0;
    ASSERT_TRUE(ads().IsInterstitialReady());
    ads().ShowInterstitial([&] { ++shown; });
    // One frame is enough to put the ad on screen and mute the music. The three frames after it
    // close the ad, run the callback and bring the volume back.
    h.Step();
    EXPECT_EQ(music->volume(), 0.0f);
    EXPECT_NE(AdNetwork::Get().card(), nullptr);
    h.Step(3);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(music->volume(), BGMusicController::kVolumeOn);

    int rewards = 0;
    ASSERT_TRUE(ads().IsRewardedReady());
    ads().ShowRewarded([&] { ++rewards; });
    h.Step(4);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(music->volume(), BGMusicController::kVolumeOn);
    // A hidden ad is followed by a new load of the same format, so the next one is ready without
    // the caller asking. The reward comes while the video is still displayed, before it is hidden.
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial displayed", "interstitial hidden",
                                                "interstitial loaded", "rewarded displayed",
                                                "reward", "rewarded hidden", "rewarded loaded"}));
    EXPECT_EQ(h.errorCount(), 0);
}

// Both full-screen formats keep their own failure count and delayed load.
TEST(AdRetryTest, FailedLoadsRetryAfterGrowingDelaysOfGameTimeAndASuccessResetsThem) {
    // Pointers to members let one loop run the same checks on both formats: events picks the SDK's
    // event group, ready and attempts the wrapper's query and failure counter.
    struct Format {
        const char* name;
        AdNetwork::FullScreenEvents AdNetwork::*events;
        bool (MaxController::*ready)() const;
        int MaxController::*attempts;
    };
    const Format formats[] = {
        {"interstitial", &AdNetwork::interstitial, &MaxController::IsInterstitialReady,
         &MaxController::retryAttemptInterstitial},
        {"rewarded", &AdNetwork::rewarded, &MaxController::IsRewardedReady,
         &MaxController::retryAttemptRewarded},
    };
    for (const Format& f : formats) {
        SCOPED_TRACE(f.name);
        AdWorld t;
        Config::Set("ads.load_failures", "1000"); // every load fails
        std::vector<double> failures;
        t.Boot();
        // The load that fails during Boot comes before this listener exists, so it raises the
        // wrapper's counter but is not in the list.
        GameObject& probe = GameObject::Create("probe");
        (AdNetwork::Get().*f.events)
            .loadFailed.AddListener(probe, [&](const std::string&, const AdNetwork::Error&) {
                failures.push_back(engine::Time::timeAsDouble());
            });
        // After the failure in Boot the delays are 2, 4, 8, 16, 32 and 64 s, which puts the
        // recorded failures at about 2, 6, 14, 30, 62 and 126 s. So 130 s hold six of them, and
        // the next retry is due at about 190 s.
        t.h.RunFor(130.0);
        ASSERT_GE(failures.size(), 6u);
        const double expected[] = {4, 8, 16, 32, 64}; // after the 2 s one seen at the start
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(failures[i + 1] - failures[i], expected[i], 0.05) << "gap " << i;
        // One failure during Boot and six recorded ones make seven.
        EXPECT_EQ(t.max().*f.attempts, 7);

        // Game time: with the time scale at 0 no retry comes.
        engine::Time::SetTimeScale(0.0f);
        // About 60 s of the current delay are left, so a retry that ignored the time scale would
        // fall within the 100 s that follow.
        const std::size_t before = failures.size();
        t.h.RunFor(100.0);
        EXPECT_EQ(failures.size(), before);
        engine::Time::SetTimeScale(1.0f);

        // The waiting retry is not brought forward by the new setting. It still needs about 60 s,
        // which the 70 s cover, and its success puts the counter back to 0.
        Config::Set("ads.load_failures", "0");
        t.h.RunFor(70.0);
        EXPECT_TRUE((t.max().*f.ready)());
        EXPECT_EQ(t.max().*f.attempts, 0);
        EXPECT_EQ(t.h.errorCount(), 0);
    }
}

TEST(RetryDelayTest, DoublesFromTwoSecondsUpToSixtyFour) {
    // Attempts count from 1, and the delay is 2 to the power of the attempt until attempt 6
    // reaches 64. Without the cap, attempts 7 and 8 would give 128 and 256.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (int attempt = 1; attempt <= 8; ++attempt)
        EXPECT_EQ(MaxController::RetryDelay(attempt), expected[attempt - 1]) << attempt;
}

TEST_F(AdsTest, WithAdsRemovedOnlyRewardedVideosWork) {
    // Must be stored before Boot, because the banner and the first interstitial load are skipped
    // at start-up only if the setting is already there.
    SettingsStore::SetInt("ShowAd", 0);
    Boot();
    AdNetwork& sdk = AdNetwork::Get();
    // The SDK has started and answered its first loads, and no banner came with it.
    ASSERT_TRUE(sdk.isInitialized());
    EXPECT_EQ(events, std::vector<std::string>{"rewarded loaded"});
    EXPECT_EQ(sdk.banner(max().bannerAdUnitId), nullptr);
    // Counts requests rather than answers: the interstitial was not even asked for, so its missing
    // event is not just a late one.
    EXPECT_EQ(sdk.loadRequests(max().interstitialAdUnitId), 0);

    int continued = 0;
    ads().ShowInterstitial([&] { ++continued; });
    // No frame runs between the call and this check, so the callback ran inside ShowInterstitial
    // itself.
    EXPECT_EQ(continued, 1); // goes on at once
    EXPECT_FALSE(h.LogContains("ShowInterstitial "));
    EXPECT_EQ(sdk.card(), nullptr);

    int rewards = 0;
    ads().ShowRewarded([&] { ++rewards; });
    h.Step(3);
    EXPECT_EQ(rewards, 1);
}

// Ads removed during the run (bought in the shop): the banner made at the start is never
// shown again, while hiding still reaches it.
TEST_F(AdsTest, ABannerMadeBeforeTheAdsWereRemovedStaysHidden) {
    Boot();
    // The pointer is kept across the calls below, so visible is read from the same banner each
    // time.
    const AdNetwork::Banner* banner = AdNetwork::Get().banner(max().bannerAdUnitId);
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->visible);
    SettingsStore::SetInt("ShowAd", 0);
    ads().BannerHide();
    EXPECT_FALSE(banner->visible);
    ads().BannerShow();
    h.Step();
    EXPECT_FALSE(banner->visible);
}

// A network that reports one reward twice pays once: the callback is gone once it ran.
TEST_F(AdsTest, ARewardReportedTwiceRunsTheCallbackOnce) {
    Boot();
    int rewards = 0;
    ads().ShowRewarded([&] { ++rewards; });
    h.Step(4);
    ASSERT_EQ(rewards, 1);
    EXPECT_EQ(max().onRewardEarned, nullptr);
    // Raised by hand with the wrapper's own unit id, so the event reaches its handler just as one
    // from a real video would.
    AdNetwork::Get().rewardedReceivedReward.Invoke(max().rewardedAdUnitId,
                                                   AdNetwork::Reward{"coins", 1});
    h.Step();
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, TheBannerIsCreatedAtTheBottomAndFollowsTheRemoteSwitch) {
    Boot();
    const AdNetwork::Banner* banner = AdNetwork::Get().banner(max().bannerAdUnitId);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->position, AdNetwork::BannerPosition::BottomCenter);
    EXPECT_FLOAT_EQ(banner->background.a, 0.003921569f);
    EXPECT_TRUE(banner->visible);
    EXPECT_TRUE(banner->loaded);

    // The switch is read when BannerShow is called: the call is refused while it is false and
    // works again once it is true. BannerHide works with the switch off as well.
    FirebaseController::instance()->bannerAd = false;
    ads().BannerHide();
    EXPECT_FALSE(banner->visible);
    ads().BannerShow();
    EXPECT_FALSE(banner->visible);
    FirebaseController::instance()->bannerAd = true;
    ads().BannerShow();
    EXPECT_TRUE(banner->visible);
}

// A caller told that an interstitial is ready always gets its callback, once.
TEST(AdGatingTest, ShowInterstitialShowsOrGoesOnButNeverLeavesTheCallerWaiting) {
    // The change in set is made after Boot, when the ad is already loaded, so the caller is told
    // "ready" in each case and the decision falls inside ShowInterstitial. shows says whether the
    // SDK displays an ad, logs whether the call leaves its line in the log.
    struct Case {
        const char* name;
        std::function<void(AdWorld&)> set;
        bool shows;
        bool logs;
    };
    // Removed ads and an early level leave no log line, while the other cases do, even those where
    // no ad appears. A ShowAd of 2 counts as removed here, just as 0 does in the tests above.
    const Case cases[] = {
        {"ready", [](AdWorld&) {}, true, true},
        {"ads removed", [](AdWorld&) { SettingsStore::SetInt("ShowAd", 2); }, false, false},
        {"early level",
         [](AdWorld& t) { t.ads().isLevelSmallThanFirstInterstitialControlLevel = true; }, false,
         false},
        {"remote switch off",
         [](AdWorld&) { FirebaseController::instance()->interstitialAd = false; }, false, true},
        {"offline", [](AdWorld&) { Config::Set("device.internet", "none"); }, false, true},
        {"display fails", [](AdWorld&) { Config::Set("ads.display_failures", "1"); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdWorld t;
        t.Boot();
        c.set(t);
        int calls = 0;
        ASSERT_TRUE(t.ads().IsInterstitialReady());
        t.ads().ShowInterstitial([&] { ++calls; });
        t.h.Step(3);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(t.h.LogContains("ShowInterstitial "), c.logs);
        const bool displayed =
            std::count(t.events.begin(), t.events.end(), "interstitial displayed") > 0;
        EXPECT_EQ(displayed, c.shows);
        // Holds for the failed display too: an ad that never appeared must not leave the music
        // muted.
        EXPECT_EQ(t.music->volume(), BGMusicController::kVolumeOn);
    }
}

TEST_F(AdsTest, WithTheMusicSettingOffAnAdLeavesTheMusicSilent) {
    SettingsStore::SetInt("MusicOn", 0);
    Boot();
    // Boot puts the volume to the on value whatever the setting says, so the silence is set by
    // hand before the first ad.
    music->SetVolume(0.0f);
    ads().ShowInterstitial();
    h.Step(4);
    ads().ShowRewarded([] {});
    h.Step(4);
    // Without proof that both ads were closed, the volume check below could pass although no
    // restoring had been tried.
    EXPECT_EQ(std::count(events.begin(), events.end(), "interstitial hidden"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "rewarded hidden"), 1);
    EXPECT_EQ(music->volume(), 0.0f);
}

TEST_F(AdsTest, OfTwoShowRewardedCallsBeforeAnyRewardOnlyTheSecondCanRun) {
    Boot();
    std::vector<char> ran;
    ads().ShowRewarded([&] { ran.push_back('A'); });
    // There is room for one reward callback. B takes the place of A before a reward arrives, and A
    // is dropped without running.
    ads().ShowRewarded([&] { ran.push_back('B'); });
    h.Step(4);
    EXPECT_EQ(ran, std::vector<char>{'B'});

    // A video closed before it pays keeps its callback until the next call replaces it.
    Config::Set("ads.reward_after_seconds", "30");
    ran.clear();
    ads().ShowRewarded([&] { ran.push_back('C'); });
    // The video closes within these four frames, long before its 30 s are over, so C stays stored
    // without having run.
    h.Step(4);
    EXPECT_TRUE(h.LogContains("rewarded video closed without reward"));
    EXPECT_TRUE(ran.empty());
    Config::Set("ads.reward_after_seconds", "0");
    ads().ShowRewarded([&] { ran.push_back('D'); });
    h.Step(4);
    EXPECT_EQ(ran, std::vector<char>{'D'});
}

TEST_F(AdsTest, TheSdkHearsTheConsentThePlayerGave) {
    Boot();
    EXPECT_FALSE(AdNetwork::Get().hasUserConsent());
    EXPECT_FALSE(AdNetwork::Get().doNotSell());
    SettingsStore::SetInt("terms_privacy_accepted", 1);
    // Reads the stored setting and passes it to the SDK, so the setting has to be written first.
    ads().UpdateConsent();
    EXPECT_TRUE(AdNetwork::Get().hasUserConsent());
}

TEST_F(AdsTest, ConsentGivenEarlierIsPassedAtStart) {
    // UpdateConsent is not called in this test, so the start-up itself has to pass the stored
    // consent on.
    SettingsStore::SetInt("terms_privacy_accepted", 1);
    Boot();
    EXPECT_TRUE(AdNetwork::Get().hasUserConsent());
}

TEST_F(AdsTest, TheKeyAndTheUnitIdsStayOutOfTheLog) {
    // One failing load makes the failure and retry paths run too, so the messages they write are
    // searched as well.
    Config::Set("ads.load_failures", "1");
    Boot();
    ads().ShowInterstitial();
    ads().ShowRewarded([] {});
    h.Step(8);
    for (const std::string& secret : {max().bannerAdUnitId, max().interstitialAdUnitId,
                                      max().rewardedAdUnitId, std::string("q7Vf2LmX9sRtK4bN")})
        EXPECT_FALSE(h.LogContains(secret)) << secret;
}

TEST_F(AdsTest, ASecondWrapperObjectIsDestroyedWhole) {
    Boot();
    MaxController* first = MaxController::instance();
    GameObject& second = GameObject::Create("MaxController (2)");
    second.AddComponent<MaxController>();
    h.Step();
    // The newcomer gives way: the first instance stays registered, and the second one's whole
    // GameObject is gone after a frame, not just its component.
    EXPECT_EQ(MaxController::instance(), first);
    EXPECT_EQ(GameObject::Find("MaxController (2)"), nullptr);
}

} // namespace
