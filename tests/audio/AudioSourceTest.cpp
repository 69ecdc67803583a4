/*
 * Checks when an AudioSource counts as playing and which requests reach the recorder. Tests start
 * sounds on one source, move time forward with the harness and then read isPlaying or the recorded
 * events. The clips are silent, as only their length matters here. The last test leaves the
 * fixture aside and builds an Audio of its own for the case without a sound device.
 */
#include "support/Harness.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/RecordingOutput.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;
using testing_support::Harness;

namespace {

// At 1000 samples a second, 0.5 seconds becomes 500 zero samples.
AudioClipPtr Silence(const char* name, float seconds) {
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.0f),
                             1000);
}

class AudioSourceTest : public ::testing::Test {
  protected:
    // Members are built in the order they are declared, so the harness must stay first: the
    // recorder and the source below it need a running engine.
    Harness h{Harness::EngineOnly()};
    RecordingOutput& recorder = *Audio::Current()->recorder();
    AudioSource& source = GameObject::Create("speaker").AddComponent<AudioSource>();
    AudioClipPtr half = Silence("half", 0.5f);
    AudioClipPtr quarter = Silence("quarter", 0.25f);
};

TEST_F(AudioSourceTest, OneShotsCountAsPlayingUntilTheLongestEnds) {
    EXPECT_FALSE(source.isPlaying());
    source.PlayOneShot(half);
    h.RunFor(0.2);
    source.PlayOneShot(quarter); // ends at 0.45
    h.RunFor(0.2);
    // At 0.4 both sounds are still running, since the first lasts until 0.5.
    EXPECT_TRUE(source.isPlaying());
    h.RunFor(0.15); // 0.55: both over
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, AMainVoiceEndsWithItsClipUnlessItLoops) {
    source.clip = half;
    source.Play();
    h.RunFor(0.45);
    EXPECT_TRUE(source.isPlaying());
    h.RunFor(0.1);
    EXPECT_FALSE(source.isPlaying());

    source.loop = true;
    source.Play();
    // Three seconds is six times the clip's length, so only looping can keep it playing.
    h.RunFor(3.0);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, StopSilencesTheOneShotsToo) {
    source.clip = half;
    source.loop = true;
    source.Play();
    source.PlayOneShot(half);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    ASSERT_FALSE(recorder.events().empty());
    EXPECT_EQ(recorder.events().back().kind, AudioEvent::Kind::Stop);
}

TEST_F(AudioSourceTest, SoundsKeepPlayingWhileTheGameIsPaused) {
    // A time scale of 0 stops game time, yet the half-second clip must still be over after 0.6
    // seconds of running.
    Time::SetTimeScale(0.0f);
    source.PlayOneShot(half);
    h.RunFor(0.3);
    EXPECT_TRUE(source.isPlaying());
    h.RunFor(0.3);
    EXPECT_FALSE(source.isPlaying());
    // The time scale is static, so it is put back to 1 before the test ends.
    Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, RecordsEachRequestWithSourceClipVolumeAndTime) {
    source.SetVolume(0.5f);
    h.RunFor(1.0);
    source.PlayOneShot(quarter, 0.5f);
    source.clip = half;
    source.loop = true;
    source.Play();
    const auto& e = recorder.events();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].kind, AudioEvent::Kind::Volume);
    EXPECT_FLOAT_EQ(e[0].volume, 0.5f);
    EXPECT_EQ(e[1].kind, AudioEvent::Kind::OneShot);
    EXPECT_EQ(e[1].source, "speaker");
    EXPECT_EQ(e[1].sourceId, source.id());
    EXPECT_EQ(e[1].clip, "quarter");
    // The recorded volume is the source's volume times the request's: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(e[1].volume, 0.25f);
    EXPECT_NEAR(e[1].time, 1.0, 1e-6);
    EXPECT_EQ(e[2].kind, AudioEvent::Kind::Play);
    EXPECT_TRUE(e[2].loop);
    EXPECT_EQ(recorder.ClipsStartedBy("speaker"), (std::vector<std::string>{"quarter", "half"}));
}

TEST_F(AudioSourceTest, VolumeIsClampedToTheUnitRange) {
    source.SetVolume(1.7f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    source.SetVolume(-0.2f);
    EXPECT_FLOAT_EQ(source.volume(), 0.0f);
}

TEST_F(AudioSourceTest, AnInactiveSourceIgnoresRequestsAndFallsSilentWhenDeactivated) {
    source.PlayOneShot(half);
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.PlayOneShot(half);
    EXPECT_FALSE(source.isPlaying());
    // The request made while inactive leaves no trace in the recorder either, so just the first
    // start is listed.
    EXPECT_EQ(recorder.ClipsStartedBy("speaker").size(), 1u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheSourceWakes) {
    GameObject& go = GameObject::Create("music");
    // Deactivated before the component is added, so that clip and playOnAwake can be set before
    // the source wakes.
    go.SetActive(false);
    auto& music = go.AddComponent<AudioSource>();
    music.clip = half;
    music.playOnAwake = true;
    EXPECT_FALSE(music.isPlaying());
    go.SetActive(true);
    EXPECT_TRUE(music.isPlaying());
}

TEST(AudioDeviceTest, WithoutASoundDeviceTheOutputRecordsAndSaysSoOnce) {
    Harness h(Harness::EngineOnly());
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // The text is copied because setenv may invalidate the pointer that getenv returned. Later,
    // before is only tested for null, to choose between restoring the variable and removing it.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Audio audio(Audio::Output::Device);
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_NE(audio.recorder(), nullptr);
    int lines = 0;
    for (const auto& line : h.log())
        lines += line.find("no sound device") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

} // namespace
