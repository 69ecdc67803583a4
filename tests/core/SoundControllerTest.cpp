/*
 * Drives the sound controller inside a running harness and reads the recording output to see which
 * clip started on which source, and when. The fixture starts the game, steps one frame, takes the
 * controller and clears the record, so a test sees just the events it causes. A Play call takes a
 * delay in seconds and makes no sound itself: a later frame does. Tests therefore make a request,
 * advance time with Step or RunFor, and then compare the recorded events.
 */
#include "support/Harness.hpp"

#include "core/SettingsStore.hpp"
#include "core/SoundController.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/RecordingOutput.hpp"
#include "platform/engine/Time.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using testing_support::Harness;

namespace {

using C = SoundController;
using Strings = std::vector<std::string>;

class SoundControllerTest : public ::testing::Test {
  protected:
    // The Step gives the controller its first frame, on which the volume test relies. Clearing
    // comes last so that sounds from the start-up scene don't count. If there is no controller,
    // the fatal assertion here makes gtest skip the test body, so tests can use the pointer
    // without checking it.
    void SetUp() override {
        h.Start();
        h.Step();
        sounds = C::instance();
        ASSERT_NE(sounds, nullptr);
        recorder.Clear();
    }
    // Returns the names of the clips the named source has started since the last Clear, in the
    // order they started.
    Strings Heard(const char* source) const { return recorder.ClipsStartedBy(source); }

    Harness h;
    // Must stay below the harness: members are initialised in order of declaration, and this
    // initialiser already needs a current Audio with a recorder, before SetUp has run.
    RecordingOutput& recorder = *Audio::Current()->recorder();
    C* sounds = nullptr;
};

TEST_F(SoundControllerTest, SetsTheSourceVolumesOnItsFirstFrame) {
    EXPECT_FLOAT_EQ(sounds->source->volume(), 0.7f);
    EXPECT_FLOAT_EQ(sounds->victoryDefeat->volume(), 0.7f);
    EXPECT_FLOAT_EQ(sounds->sourceArrowThrow->volume(), 0.7f);
    EXPECT_FLOAT_EQ(sounds->sourceYayGerme->volume(), 0.55f);
}

TEST_F(SoundControllerTest, EachRequestPlaysItsClipOnceOnItsSource) {
    // Pointers to members let one loop cover the whole table; the controller they apply to is
    // supplied at the call. The source is given as the name under which the recorder files its
    // events.
    struct Request {
        void (C::*method)(float);
        C::Clip C::*clip;
        const char* source;
    };
    const Request requests[] = {
        {&C::PlayButtonClickSound, &C::buttonClick, "source"},
        {&C::PlayYayGerme1Sound, &C::yayGerme1, "sourceYayGerme"},
        {&C::PlayYayGerme2Sound, &C::yayGerme2, "sourceYayGerme"},
        {&C::PlayYayGerme3Sound, &C::yayGerme3, "sourceYayGerme"},
        {&C::PlayYayGerme4Sound, &C::yayGerme4, "sourceYayGerme"},
        {&C::PlayArrowThrowSound, &C::arrowThrow, "sourceArrowThrow"},
        {&C::PlayArrowThrowFlamedSound, &C::arrowThrowFlamed, "sourceArrowThrow"},
        {&C::PlayArrowThrowStrongSound, &C::arrowThrowStrong, "sourceArrowThrow"},
        {&C::PlayArrowPenetrateSound, &C::arrowPenetrate, "source"},
        {&C::PlayArrowFireIdleSound, &C::arrowFireSound, "source"},
        {&C::PlayArrowCrackSound, &C::arrowCrack, "source"},
        {&C::PlayHitHeadSound, &C::hitHead, "source"},
        {&C::PlayHitBodySound, &C::hitBody, "source"},
        {&C::PlayHitLegSound, &C::hitLeg, "source"},
        {&C::PlayHitHeadSamanSound, &C::hitHeadSaman, "source"},
        {&C::PlayHitBodySamanSound, &C::hitBodySaman, "source"},
        {&C::PlayHitLegSamanSound, &C::hitLegSaman, "source"},
        {&C::PlayDisappearSamanSound, &C::disappearSaman, "source"},
        {&C::PlayHelmetDownSound, &C::helmetDown, "source"},
        {&C::PlayDeathEnemySound, &C::deathEnemy, "source"},
        {&C::PlayDeathPlayerSound, &C::deathPlayer, "source"},
        {&C::PlayBloodSquirtSound, &C::bloodSquirt, "source"},
        {&C::PlayPotionShatterSound, &C::potionShatter, "source"},
        {&C::PlayCoinCaseHitSound, &C::coinCaseSound, "source"},
        {&C::PlayBuyItemSound, &C::buyItem, "source"},
        {&C::PlayDiamondBuy, &C::diamondBuy, "source"},
        {&C::PlayDiamondSpend, &C::diamondSpend, "source"},
        {&C::PlayMapCollectCoin, &C::mapCollectCoin, "source"},
        {&C::PlayNotHaveEnoughCoin4ItemSound, &C::couldNotBuyItem, "source"},
        {&C::PlayShieldActiveSound, &C::shieldSound, "source"},
        {&C::PlayCountDownSound, &C::countDown, "source"},
        {&C::PlayVictorySound, &C::victory, "victoryDefeat"},
        {&C::PlayCampaignVictorySound, &C::campaignVictory, "victoryDefeat"},
        {&C::PlayDefeatSound, &C::defeat, "victoryDefeat"},
        {&C::PlayCampaignDefeatSound, &C::campaignDefeat, "victoryDefeat"},
        {&C::PlayDragonFlameSound, &C::dragonFlame, "source"},
        {&C::PlayDragonHeadshotSound, &C::dragonHeadshot, "source"},
        {&C::PlayDragonDeathSound, &C::dragonDeath, "source"},
        {&C::PlayBatFlySound, &C::batFly, "source"},
        {&C::PlayBatHitSound, &C::batHit, "source"},
        {&C::PlayBatBiteSound, &C::batBite, "source"},
    };
    // A draw of 0 is below one half, so hits that choose between two clips take the first, which
    // is the one listed in the table for the body and leg hits.
    sounds->draw = [] { return 0.0f; };
    for (const Request& r : requests) {
        const C::Clip& clip = sounds->*r.clip;
        ASSERT_NE(clip, nullptr);
        SCOPED_TRACE(clip->name());
        // Also drops what the Stop calls of the previous round recorded, so the single event
        // expected below can only come from this request.
        recorder.Clear();
        // Even with a delay of 0 the call only queues the sound: the record must still be empty
        // right after it and hold exactly one event after the next frame.
        std::invoke(r.method, *sounds, 0.0f);
        EXPECT_TRUE(recorder.events().empty()) << "played before the next frame";
        h.Step();
        ASSERT_EQ(recorder.events().size(), 1u);
        EXPECT_EQ(recorder.events()[0].kind, AudioEvent::Kind::OneShot);
        EXPECT_EQ(Heard(r.source), Strings{clip->name()});
        // Silence all four sources before the next row. The four yayGerme clips share a source
        // that ignores a request while it is sounding, so without this the second of them would
        // record nothing.
        for (const auto& s : {sounds->source, sounds->sourceYayGerme, sounds->victoryDefeat,
                              sounds->sourceArrowThrow})
            s->Stop();
    }
}

TEST_F(SoundControllerTest, HitsPickTheFirstClipBelowADrawOfOneHalf) {
    struct Case {
        float draw;
        void (C::*method)(float);
        const char* clip;
    };
    // The limit is exclusive: 0.49 gives the first clip, while exactly 0.5 already gives the
    // second.
    const Case cases[] = {{0.49f, &C::PlayHitBodySound, "hitBody"},
                          {0.5f, &C::PlayHitBodySound, "hitBody2"},
                          {0.49f, &C::PlayHitLegSound, "hitLeg"},
                          {0.5f, &C::PlayHitLegSound, "hitLeg2"}};
    for (const Case& c : cases) {
        recorder.Clear();
        // The lambda refers to the current case, so the draw has to happen within this round. The
        // request and the Step that plays it both do.
        sounds->draw = [&c] { return c.draw; };
        std::invoke(c.method, *sounds, 0.0f);
        h.Step();
        EXPECT_EQ(Heard("source"), Strings{c.clip}) << c.draw;
    }
}

TEST_F(SoundControllerTest, TheSoundSettingCountsAtTheRequestNotAtThePlay) {
    struct Case {
        int atRequest, afterwards;
        bool heard;
    };
    // In the first case the setting goes off after the request and the sound still plays. In the
    // second it comes on too late, and the request made while it was off stays silent.
    for (const Case c : {Case{1, 0, true}, Case{0, 1, false}}) {
        recorder.Clear();
        SettingsStore::SetInt("SFXOn", c.atRequest);
        sounds->PlayButtonClickSound(2.0f);
        SettingsStore::SetInt("SFXOn", c.afterwards);
        // 1.9 s falls just short of the 2 s delay, and another 0.2 s makes 2.1 s, just past it, so
        // the two checks enclose the moment of play.
        h.RunFor(1.9);
        EXPECT_TRUE(Heard("source").empty());
        h.RunFor(0.2);
        EXPECT_EQ(Heard("source").size(), c.heard ? 1u : 0u) << "SFXOn " << c.atRequest;
    }
}

TEST_F(SoundControllerTest, WhilePausedOnlyAnUndelayedRequestSounds) {
    // Delays count in scaled time. At scale 0 the 0.5 s countdown makes no progress however long
    // the harness runs, but it isn't lost: once the scale is 1 again, 0.6 s is enough for it to
    // sound. The undelayed click needs no time to pass and plays on the next frame.
    Time::SetTimeScale(0.0f);
    sounds->PlayCountDownSound(0.5f);
    sounds->PlayButtonClickSound(0.0f);
    h.Step();
    EXPECT_EQ(Heard("source"), Strings{"buttonClick"});
    h.RunFor(2.0);
    EXPECT_EQ(Heard("source"), Strings{"buttonClick"});
    Time::SetTimeScale(1.0f);
    h.RunFor(0.6);
    EXPECT_EQ(Heard("source"), (Strings{"buttonClick", "countDown"}));
}

TEST_F(SoundControllerTest, ABowPullIsHeardOnlyWhenTheBowPullSourceIsSilent) {
    struct Case {
        float delays[4];
        Strings heard;
    };
    // yayGerme1 lasts about a third of a second, yayGerme3 over 0.4 s.
    ASSERT_LT(sounds->yayGerme1->length(), 0.38f);
    ASSERT_GT(sounds->yayGerme3->length(), 0.15f);
    // When all four fall due together, the first takes the source and the others are dropped, not
    // queued. In the second case clip 1 starts at 0 s and blocks clip 2 at 0.1 s. It has ended
    // before 0.4 s, being shorter than 0.38 s, so clip 3 starts. That one lasts longer than 0.15 s
    // and so still blocks clip 4 at 0.5 s.
    const Case cases[] = {{{0.0f, 0.0f, 0.0f, 0.0f}, {"yayGerme1"}},
                          {{0.0f, 0.1f, 0.4f, 0.5f}, {"yayGerme1", "yayGerme3"}}};
    for (const Case& c : cases) {
        recorder.Clear();
        sounds->PlayYayGerme1Sound(c.delays[0]);
        sounds->PlayYayGerme2Sound(c.delays[1]);
        sounds->PlayYayGerme3Sound(c.delays[2]);
        sounds->PlayYayGerme4Sound(c.delays[3]);
        // Long enough for the last request to fall due and for clip 1 to end, so the second case
        // begins with a silent source.
        h.RunFor(2.0);
        EXPECT_EQ(Heard("sourceYayGerme"), c.heard);
    }
}

TEST_F(SoundControllerTest, StopVictoryDefeatSoundSilencesTheJingleAtOnce) {
    sounds->PlayCampaignVictorySound(0.0f);
    h.Step();
    // Without this check the test would also pass if the jingle had never started. No frame is
    // stepped after the stop, because it has to work within the call.
    ASSERT_TRUE(sounds->victoryDefeat->isPlaying());
    sounds->StopVictoryDefeatSound();
    EXPECT_FALSE(sounds->victoryDefeat->isPlaying());
    EXPECT_EQ(recorder.events().back().kind, AudioEvent::Kind::Stop);
    EXPECT_EQ(recorder.events().back().source, "victoryDefeat");
}

TEST_F(SoundControllerTest, ServesEveryLaterSceneAndDelayedSoundsSurviveTheLoad) {
    sounds->PlayDefeatSound(0.5f);
    // The request is still waiting when the scene changes. It survives because the controller
    // does: the same instance is found afterwards, and the sound comes 0.5 s after the request, in
    // the new scene.
    h.LoadScene("MainMenu");
    h.RunFor(0.6);
    EXPECT_EQ(C::instance(), sounds);
    EXPECT_EQ(Heard("victoryDefeat"), Strings{"defeat"});
    EXPECT_EQ(h.errorCount(), 0);
}

} // namespace
