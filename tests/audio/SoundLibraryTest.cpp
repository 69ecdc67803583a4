/*
 * Checks the generated sounds at three levels: the shared library, the effect and music makers,
 * and the Synth they can be compared with by ear or number. The tests work on raw samples, using
 * peak, loudness and the step between neighbours to judge a clip. The Synth tests use a rate of
 * 1000, so sample indexes read as milliseconds.
 */
#include "platform/audio/SoundLibrary.hpp"
#include "platform/audio/MusicLoops.hpp"
#include "platform/audio/SoundEffects.hpp"
#include "platform/audio/Synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

using namespace engine;

namespace {

// Every clip the sound and music controllers are given.
const std::vector<std::string> kEffects = {
    "buttonClick",     "yayGerme1",        "yayGerme2",        "yayGerme3",      "yayGerme4",
    "arrowThrow",      "arrowThrowFlamed", "arrowThrowStrong", "arrowPenetrate", "arrowFireSound",
    "arrowCrack",      "hitHead",          "hitBody",          "hitBody2",       "hitLeg",
    "hitLeg2",         "hitHeadSaman",     "hitBodySaman",     "hitLegSaman",    "disappearSaman",
    "helmetDown",      "deathEnemy",       "deathPlayer",      "bloodSquirt",    "potionShatter",
    "coinCaseSound",   "buyItem",          "couldNotBuyItem",  "shieldSound",    "victory",
    "campaignVictory", "defeat",           "campaignDefeat",   "countDown",      "diamondSpend",
    "diamondBuy",      "mapCollectCoin",   "dragonFlame",      "dragonHeadshot", "dragonDeath",
    "batFly",          "batHit",           "batBite"};
// Kept apart from the effects because the length rules differ: music must last more than 8
// seconds, effects between 0.05 and 3.
const std::vector<std::string> kMusic = {
    "mainMenuClip", "trainingClip", "singlePlayerClip", "singlePlayerAfterLevel10Clip",
    "mapClip",      "campaignClip", "dragonClip",       "japanClip"};

// Root mean square of count samples beginning at from, as a measure of loudness. The range must
// lie inside the vector and count must not be zero, since neither is checked. The sum is kept in
// double so that long clips don't lose precision.
float Rms(const std::vector<float>& s, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

TEST(SoundLibraryTest, HoldsEveryClipOfTheControllersAudibleWithinFullScaleAndDistinct) {
    const SoundLibrary& library = SoundLibrary::Shared();
    library.DrawAll();
    // Holds the full samples of each clip met so far. Inserting an equal vector fails, which
    // exposes two names that share one sound.
    std::set<std::vector<float>> seen;
    for (const auto* names : {&kEffects, &kMusic}) {
        for (const auto& name : *names) {
            SCOPED_TRACE(name);
            const AudioClipPtr clip = library.clip(name);
            ASSERT_NE(clip, nullptr);
            const auto& s = clip->samples();
            ASSERT_EQ(s.size(), clip->sampleCount());
            float peak = 0.0f;
            for (const float v : s)
                peak = std::max(peak, std::abs(v));
            EXPECT_LE(peak, 1.0f);
            EXPECT_GT(Rms(s, 0, s.size()), 0.05f) << "too quiet";
            // Comparing the pointers tells which list the name came from.
            if (names == &kEffects) {
                EXPECT_GT(clip->length(), 0.05f);
                EXPECT_LT(clip->length(), 3.0f);
            } else {
                EXPECT_GT(clip->length(), 8.0f);
            }
            EXPECT_TRUE(seen.insert(s).second) << "same samples as another clip";
        }
    }
    // Each listed name was found above, so equal totals mean the library has no clips beyond the
    // two lists.
    EXPECT_EQ(library.clips().size(), kEffects.size() + kMusic.size());
}

TEST(SoundLibraryTest, MusicJoinsItsEndToItsStartWithoutAGapOrAJump) {
    for (const auto& name : kMusic) {
        SCOPED_TRACE(name);
        const AudioClipPtr clip = MusicLoops::Make(name);
        const auto& s = clip->samples();
        // The jump from the last sample back to the first may be no larger than the biggest step
        // inside the clip, so the seam doesn't stand out as a click.
        float largestStep = 0.0f;
        for (size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
        // A tenth of kFrequency samples, taken from the end of the clip. Its loudness must exceed
        // a tenth of the whole clip's, so a faded ending fails.
        const size_t tenth = static_cast<size_t>(MusicLoops::kFrequency / 10);
        const float whole = Rms(s, 0, s.size());
        EXPECT_GT(Rms(s, s.size() - tenth, tenth), 0.1f * whole) << "falls silent before the loop";
    }
}

TEST(SoundLibraryTest, DrawingIsRepeatable) {
    EXPECT_EQ(SoundEffects::Make("arrowThrowFlamed")->samples(),
              SoundEffects::Make("arrowThrowFlamed")->samples());
    EXPECT_EQ(SoundEffects::Make("no such clip"), nullptr);
}

TEST(SynthTest, NoteNamesGiveEqualTemperedPitches) {
    // Each semitone multiplies the pitch by the twelfth root of 2. C#5 lies four semitones above
    // A4, so it is 440 * 2^(4/12) = 554.365.
    const std::pair<const char*, float> cases[] = {
        {"A4", 440.0f}, {"C4", 261.626f}, {"C#5", 554.365f}, {"Bb3", 233.082f}, {"E1", 41.2034f}};
    for (const auto& [name, hz] : cases)
        EXPECT_NEAR(Synth::NoteFrequency(name), hz, 0.01f) << name;
    // H is not a note letter here, and C# lacks its octave number.
    EXPECT_THROW(Synth::NoteFrequency("H2"), std::invalid_argument);
    EXPECT_THROW(Synth::NoteFrequency("C#"), std::invalid_argument);
}

TEST(SynthTest, NotesFollowOneAnotherByTheirLengthsInBeats) {
    Synth s(2.0f, 1000);
    Synth::Voice v;
    v.envelope = {0.001f, 0.0f, 0.01f};
    // 120 beats a minute: a beat is half a second.
    EXPECT_FLOAT_EQ(s.Notes("A3:0.5 r:1 C4+E4:2", 120.0f, 0.0f, v, 0.5f), 3.5f);
    // The first note fills samples 0 to 250, the rest 250 to 750 and the chord 750 to 1750. The
    // silent window begins at 300 to leave the first note time to fade.
    const auto out = s.Finish(1.0f);
    EXPECT_GT(Rms(out, 0, 100), 0.1f);    // the first note sounds at once
    EXPECT_LT(Rms(out, 300, 400), 1e-3f); // the rest is silent
    EXPECT_GT(Rms(out, 750, 100), 0.1f);  // the chord from beat 1.5
}

TEST(SynthTest, ALoopingBufferCarriesATailOverToItsStart) {
    Synth s(1.0f, 1000, true);
    Synth::Voice v;
    // The voice starts at sample 900 of 1000. Both windows below lie before that, so sound in the
    // first 150 samples can only be the tail wrapped around the end.
    v.start = 0.9f;
    v.envelope = {0.001f, 0.3f, 0.01f};
    s.Add(v);
    const auto out = s.Finish(1.0f);
    EXPECT_GT(Rms(out, 0, 150), 0.1f);
    EXPECT_LT(Rms(out, 300, 500), 1e-3f);
}

} // namespace
