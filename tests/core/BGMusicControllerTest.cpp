/*
 * Checks which clip the background music plays after a scene change, whether the change starts it
 * again, and how the volume outlasts clip changes. The fixture starts the program, takes the live
 * controller and empties the audio recorder, so a test counts the play events it causes itself.
 * The tests put a clip on, raise the scene-changed event by hand or load a scene, then compare the
 * clip and the number of play events. The last two tests build their own harness, because one
 * needs a setting stored before the start and the other a controller without a source.
 */
#include "support/Harness.hpp"

#include "core/BGMusicController.hpp"
#include "core/InventoryController.hpp"
#include "core/SettingsStore.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/RecordingOutput.hpp"
#include "platform/engine/Scene.hpp"

#include <gtest/gtest.h>

#include <deque>

using namespace engine;
using testing_support::Harness;

namespace {

using M = BGMusicController;

class BGMusicControllerTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the tests use music and its source
    // without checking them again.
    void SetUp() override {
        h.Start();
        h.Step();
        music = M::instance();
        ASSERT_NE(music, nullptr);
        ASSERT_TRUE(music->source);
        recorder.Clear();
    }
    // Puts a clip on as if an earlier scene had chosen it.
    void Playing(M::Clip M::*clip) {
        music->source->clip = music->*clip;
        music->source->Play();
        // Cleared last, because the Play() above is recorded too and would otherwise count as a
        // restart.
        recorder.Clear();
    }
    void Change(const char* scene) {
        // The event is raised without a load, so the old scene passed is whichever is active, and
        // a whole table of names can be run through one start.
        SceneManager::activeSceneChanged().Invoke(SceneManager::GetActiveScene(),
                                                  Scene{1000, scene});
    }
    // Counts the plays since the last Clear(), and just those of the controller's own source, so
    // other sounds do not disturb the number.
    int Restarts() const {
        int n = 0;
        for (const auto& e : recorder.events())
            n += e.kind == AudioEvent::Kind::Play && e.source == "BGMusicController";
        return n;
    }
    bool Current(M::Clip M::*clip) const { return music->source->clip == music->*clip; }

    Harness h;
    // The harness is declared above and so constructed first; this initializer already needs the
    // current audio.
    RecordingOutput& recorder = *Audio::Current()->recorder();
    M* music = nullptr;
};

TEST_F(BGMusicControllerTest, TheStartUpSceneLoopsTheMenuMusicAtFullMusicVolume) {
    EXPECT_TRUE(Current(&M::mainMenuClip));
    EXPECT_TRUE(music->source->loop);
    EXPECT_TRUE(music->source->isPlaying());
    EXPECT_FLOAT_EQ(music->source->volume(), 0.8f);
}

TEST_F(BGMusicControllerTest, EachSceneGetsItsClipByTheFirstMatchingRule) {
    struct Row {
        const char* scene;
        M::Clip M::*before;
        bool campaign;
        int level;
        M::Clip M::*after;
        bool restarted;
    };
    // A menu, training or map clip that already fits runs on, but a campaign battle starts its
    // clip again even when it is the same one. The level counts in campaign mode alone: 46 and 56
    // give dragonClip and 53 campaignClip, while 56 outside the campaign gives singlePlayerClip.
    const Row rows[] = {
        {"MainMenu", &M::mainMenuClip, false, 0, &M::mainMenuClip, false},
        {"MainMenu", &M::singlePlayerClip, false, 0, &M::mainMenuClip, true},
        {"Training", &M::mainMenuClip, false, 0, &M::trainingClip, true},
        {"Training", &M::trainingClip, false, 0, &M::trainingClip, false},
        {"CampaignIsland", &M::mainMenuClip, false, 0, &M::mapClip, true},
        {"CampaignMapB", &M::mapClip, false, 0, &M::mapClip, false},
        {"CampaignMapC", &M::campaignClip, true, 12, &M::mapClip, true},
        {"SingleMain", &M::mapClip, true, 53, &M::campaignClip, true},
        {"SingleMain", &M::campaignClip, true, 53, &M::campaignClip, true},
        {"SingleMain", &M::mapClip, true, 56, &M::dragonClip, true},
        {"SingleMain", &M::dragonClip, true, 46, &M::dragonClip, true},
        {"SingleMain", &M::singlePlayerAfterLevel10Clip, false, 56, &M::singlePlayerClip, true},
        {"SingleMain", &M::singlePlayerClip, false, 0, &M::singlePlayerClip, false},
        {"SingleMainJapan", &M::mainMenuClip, false, 0, &M::japanClip, true},
        {"Lobby", &M::mainMenuClip, false, 0, &M::mainMenuClip, false},
        {"Shop", &M::trainingClip, true, 56, &M::trainingClip, false},
        {"Tutorial", &M::singlePlayerClip, false, 0, &M::singlePlayerClip, false},
    };
    InventoryController& inventory = *InventoryController::instance();
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.scene) + " after " + (music->*r.before)->name() + " level " +
                     std::to_string(r.level));
        Playing(r.before);
        // Mode and level are set in every pass, so no row inherits them, and before the event,
        // because the clip for SingleMain depends on them.
        inventory.campaignMode = r.campaign;
        inventory.campaignLevel = r.level;
        Change(r.scene);
        EXPECT_TRUE(Current(r.after)) << music->source->clip->name();
        EXPECT_EQ(Restarts(), r.restarted ? 1 : 0);
        EXPECT_TRUE(music->source->isPlaying());
    }
}

TEST_F(BGMusicControllerTest, TheDuelRestartsWithAClipPickedByUpToThreeDraws) {
    struct Row {
        std::vector<float> draws;
        M::Clip M::*clip;
    };
    // The last two rows sit on the bounds: a first draw of 0.25 is already too high for
    // singlePlayerClip, a second of 0.5 too high for trainingClip, and a third of 0.75 too high
    // for mainMenuClip.
    const Row rows[] = {
        {{0.2f}, &M::singlePlayerClip},
        {{0.3f, 0.4f}, &M::trainingClip},
        {{0.3f, 0.6f, 0.7f}, &M::mainMenuClip},
        {{0.3f, 0.6f, 0.8f}, &M::singlePlayerAfterLevel10Clip},
        {{0.25f, 0.4f}, &M::trainingClip},
        {{0.3f, 0.5f, 0.75f}, &M::singlePlayerAfterLevel10Clip},
    };
    for (const Row& r : rows) {
        Playing(&M::mainMenuClip);
        std::deque<float> left(r.draws.begin(), r.draws.end());
        music->draw = [&left] {
            // An empty queue answers 1.0f, since front() on an empty deque is undefined.
            const float v = left.empty() ? 1.0f : left.front();
            if (!left.empty()) left.pop_front();
            return v;
        };
        Change("MultiMain");
        EXPECT_TRUE(Current(r.clip)) << r.draws.front() << " gave " << music->source->clip->name();
        EXPECT_TRUE(left.empty()) << "draws left unused";
        EXPECT_EQ(Restarts(), 1) << "the duel always restarts the music";
    }
}

TEST_F(BGMusicControllerTest, LoadingTheMenuKeepsItsMusicRunningAndAfterABattleRestartsIt) {
    h.RunFor(3.1);
    ASSERT_EQ(h.activeScene(), "MainMenu");
    EXPECT_EQ(Restarts(), 0);
    EXPECT_TRUE(Current(&M::mainMenuClip));

    // A scene without a rule of its own keeps what the battle played.
    SceneManager::Register("Arena", [] {});
    Playing(&M::singlePlayerClip);
    h.LoadScene("Arena");
    EXPECT_TRUE(Current(&M::singlePlayerClip));
    h.LoadScene("MainMenu");
    EXPECT_TRUE(Current(&M::mainMenuClip));
    // Playing() emptied the recorder and Arena started nothing, so the one restart is the menu's.
    EXPECT_EQ(Restarts(), 1);
}

TEST_F(BGMusicControllerTest, TheAfterLevel10MusicStartsOnceAndVolumeOutlastsClipChanges) {
    Playing(&M::singlePlayerClip);
    music->VolumeOff();
    music->SinglePlayerAfterLevel10Music();
    // The second call finds its clip already on and must not start it from the beginning.
    music->SinglePlayerAfterLevel10Music();
    EXPECT_TRUE(Current(&M::singlePlayerAfterLevel10Clip));
    EXPECT_EQ(Restarts(), 1);
    Change("Training");
    EXPECT_FLOAT_EQ(music->source->volume(), 0.0f);
    music->VolumeOn();
    EXPECT_FLOAT_EQ(music->source->volume(), 0.8f);
}

TEST(BGMusicControllerStart, MusicSwitchedOffRunsSilentlyUntilTurnedOn) {
    Harness h;
    // Stored before Start(), so that the controller finds it when it comes up. The source plays on
    // at volume zero, and VolumeOn() makes it heard.
    SettingsStore::SetInt("MusicOn", 0);
    h.Start();
    h.Step();
    M& music = *M::instance();
    EXPECT_FLOAT_EQ(music.source->volume(), 0.0f);
    EXPECT_TRUE(music.source->isPlaying());
    music.VolumeOn();
    EXPECT_FLOAT_EQ(music.source->volume(), 0.8f);
}

TEST(BGMusicControllerStart, WithoutASourceEveryOperationDoesNothing) {
    Harness h(Harness::EngineOnly());
    // A bare object gives the controller no source. The two scene names below cover a fixed clip
    // and a drawn one.
    M& music = GameObject::Create("music").AddComponent<M>();
    h.Step();
    music.VolumeOff();
    music.VolumeOn();
    music.SinglePlayerAfterLevel10Music();
    music.SceneChanged({}, Scene{2, "MainMenu"});
    music.SceneChanged({}, Scene{3, "MultiMain"});
    EXPECT_EQ(h.errorCount(), 0);
}

} // namespace
