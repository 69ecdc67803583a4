/*
 * Draws short sound effects by stacking synthesiser voices. Small helpers build or modify single
 * voices, larger ones add a whole group of layers for a kind of sound, and a constant table of
 * recipes combines them under a clip name and a length. Names lists the table. Make looks a name
 * up and returns a clip holding a function that creates the Synth, runs the recipe and returns the
 * samples. Nothing varies between runs: each Synth seed comes from the clip's name and the
 * scattered pops use fixed seeds.
 */
#include "platform/audio/SoundEffects.hpp"

#include "platform/audio/Synth.hpp"

#include <cstdint>
#include <functional>

namespace engine {
namespace {
using Wave = Synth::Wave;
using Env = Synth::Envelope;
using Filter = Synth::Filter;
using FilterType = Synth::Filter::Type;
using Voice = Synth::Voice;

// Sets the fields the recipes vary and leaves the rest, such as pulse width, vibrato, tremolo and
// detune, at the Voice defaults. Vibrato, Tremolo and Detuned add those afterwards. The start is
// in seconds from the beginning of the clip.
Voice Tone(Wave wave, float start, float pitch, float pitchEnd, float amplitude, Env envelope,
           Filter filter = {}) {
    Voice v;
    v.wave = wave;
    v.start = start;
    v.pitch = pitch;
    v.pitchEnd = pitchEnd;
    v.amplitude = amplitude;
    v.envelope = envelope;
    v.filter = filter;
    return v;
}

// Noise carries its character in the filter, so the pitch is a fixed placeholder and callers
// choose only the band, level and envelope.
Voice Noise(float start, Filter filter, float amplitude, Env envelope) {
    return Tone(Wave::Noise, start, 1.0f, 0.0f, amplitude, envelope, filter);
}

// Takes and returns the voice by value, as do Tremolo and Detuned, so the calls can be nested
// around a temporary without touching a voice used elsewhere.
Voice Vibrato(Voice v, float rate, float semitones) {
    v.vibratoRate = rate;
    v.vibratoDepth = semitones;
    return v;
}

Voice Tremolo(Voice v, float rate, float depth) {
    v.tremoloRate = rate;
    v.tremoloDepth = depth;
    return v;
}

Voice Detuned(Voice v, float cents) {
    v.detune = cents;
    return v;
}

// Short bright pops at scattered times, as of burning wood or breaking glass.
void Crackle(Synth& s, float from, float to, int count, float amplitude, std::uint32_t seed) {
    for (int i = 0; i < count; ++i) {
        // A linear congruential step; unsigned overflow wraps at 32 bits by design. The same seed
        // gives the same pops on every run, and passing another seed rearranges them.
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^24 give a fraction below 1 that is spread over from to
        // to. With seed 7 and the range 0.05 to 0.55, the first step yields 1025555898, the
        // fraction 4006077 / 16777216 = 0.239 and a time of about 0.169 seconds.
        const float at = from + (to - from) * static_cast<float>(seed >> 8) / 16777216.0f;
        // The low byte sets the level between half and full amplitude. In the same example it is
        // 186, so an amplitude of 0.35 becomes 0.35 * (0.5 + 0.5 * 186 / 255) = 0.303.
        const float level = amplitude * (0.5f + 0.5f * static_cast<float>(seed & 0xff) / 255.0f);
        // The same byte also moves the cutoff between 2500 and 5560, so louder pops are brighter
        // too.
        s.Add(Noise(at, {FilterType::HighPass, 2500.0f + 12.0f * static_cast<float>(seed & 0xff)},
                    level, {0.0005f, 0.0f, 0.015f}));
    }
}

// An inharmonic metal strike: partials at the given ratios of the base pitch.
void Metal(Synth& s, float start, float pitch, float amplitude, float release) {
    // Ratios and levels are read in pairs, and the loop bound of 4 has to match both arrays. For a
    // base of 610 the partials lie near 610, 1427, 2294 and 3178.
    static constexpr float kRatios[] = {1.0f, 2.34f, 3.76f, 5.21f};
    // The levels add up to 1.25, so the four partials together can peak above the amplitude passed
    // in: 0.8 gives a sum of 1.0.
    static constexpr float kLevels[] = {0.5f, 0.35f, 0.25f, 0.15f};
    // Higher partials die sooner: the release is scaled by 1, 0.82, 0.64 and 0.46. The factor
    // falls by 0.18 per partial and would turn negative from the seventh on.
    for (int i = 0; i < 4; ++i)
        s.Add(Tone(Wave::Sine, start, pitch * kRatios[i], 0.0f, amplitude * kLevels[i],
                   {0.001f, 0.0f, release * (1.0f - 0.18f * static_cast<float>(i))}));
}

// The bow-string creak of pull stage n (1 to 4): tighter and higher at each stage.
void Creak(Synth& s, int stage) {
    const auto n = static_cast<float>(stage);
    // Gives 0.33, 0.38, 0.43 and 0.48 seconds for stages 1 to 4, the same lengths the four recipes
    // calling this function declare. Change the two together.
    const float length = 0.28f + 0.05f * n;
    // The envelope times add up to the length: 0.03 + (length - 0.11) + 0.08. Stage 1 slides from
    // 22 to 36 and stage 4 from 40 to 66, while the band rises along with it.
    s.Add(Tone(Wave::Saw, 0.0f, 16.0f + 6.0f * n, 26.0f + 10.0f * n, 0.9f,
               {0.03f, length - 0.11f, 0.08f},
               {FilterType::BandPass, 650.0f + 140.0f * n, 850.0f + 220.0f * n, 7.0f}));
    // A faint tone above the creak whose hold is shortened by 0.13 so that, with its slower rise,
    // it ends at the same moment as the saw.
    s.Add(Vibrato(Tone(Wave::Sine, 0.0f, 150.0f + 35.0f * n, 190.0f + 45.0f * n, 0.12f,
                       {0.05f, length - 0.13f, 0.08f}),
                  5.0f, 0.1f));
    s.Add(Noise(0.0f, {FilterType::BandPass, 2600.0f, 0.0f, 2.0f}, 0.05f,
                {0.04f, length - 0.12f, 0.08f}));
}

// Air rushing past: a noise band sweeping down.
void Whoosh(Synth& s, float from, float to, float amplitude, float length) {
    // Rise, hold and release come to 0.012 + 0.95 * length, so a length of 0.38 ends after about
    // 0.373 seconds, inside the 0.42 seconds of the arrowThrow recipe.
    s.Add(Noise(0.0f, {FilterType::BandPass, from, to, 1.4f}, amplitude,
                {0.012f, length * 0.25f, length * 0.7f}));
}

// The released string: a short plucked tone that drops slightly.
void Twang(Synth& s, float pitch, float amplitude) {
    // The pitch falls by 6 percent, for example from 196 to about 184, while the quieter layer
    // below starts an octave higher and fades sooner.
    s.Add(
        Vibrato(Tone(Wave::Triangle, 0.0f, pitch, pitch * 0.94f, amplitude, {0.001f, 0.0f, 0.25f}),
                6.0f, 0.2f));
    s.Add(Tone(Wave::Sine, 0.0f, pitch * 2.0f, 0.0f, amplitude * 0.3f, {0.001f, 0.0f, 0.15f}));
}

// A blow on a body: a falling thump, a noise slap and a short grunt.
void Thump(Synth& s, float pitch, float slap, float grunt) {
    // The thump drops to 40 percent of its pitch, so 140 falls to 56 within the 0.16 second
    // release.
    s.Add(Tone(Wave::Sine, 0.0f, pitch, pitch * 0.4f, 0.9f, {0.001f, 0.0f, 0.16f}));
    // The slap argument is the noise cutoff: a higher value makes a sharper, lighter blow, as
    // hitLeg does with 1400 against 800 for hitBody.
    s.Add(Noise(0.0f, {FilterType::LowPass, slap}, 0.5f, {0.001f, 0.0f, 0.08f}));
    // A grunt of 0 means no voice at all, which the leg hits use. Otherwise its band is centred on
    // 4.2 times its pitch, so a grunt of 150 is filtered around 630.
    if (grunt > 0.0f)
        s.Add(Tone(Wave::Saw, 0.01f, grunt, grunt * 0.72f, 0.28f, {0.012f, 0.05f, 0.11f},
                   {FilterType::BandPass, grunt * 4.2f, 0.0f, 4.0f}));
}

// A blow on the straw training dummy: rustle and a wooden knock.
void Straw(Synth& s, float rustle, float knock, float knockLevel) {
    // The band slides to 60 percent of its starting value, for example from 2200 to 1320, and the
    // knock below sinks to 78 percent of its own pitch.
    s.Add(Noise(0.0f, {FilterType::BandPass, rustle, rustle * 0.6f, 1.1f}, 0.8f,
                {0.002f, 0.02f, 0.13f}));
    s.Add(Tone(Wave::Triangle, 0.0f, knock, knock * 0.78f, knockLevel, {0.001f, 0.0f, 0.08f}));
}

// A growl of the dragon: a vibrating, filtered saw over a rough sub tone.
void Roar(Synth& s, float start, float pitch, float pitchEnd, float hold, float release,
          float amplitude) {
    // The three layers share this envelope and start, so they swell and fade as one growl lasting
    // 0.05 + hold + release seconds. A hold of 0.35 and a release of 0.55 give 0.95 seconds.
    const Env env{0.05f, hold, release};
    s.Add(Vibrato(Tone(Wave::Saw, start, pitch, pitchEnd, amplitude, env,
                       {FilterType::LowPass, 1400.0f, 380.0f, 1.2f}),
                  8.0f, 0.8f));
    // Half the pitch at both ends keeps this layer an octave below the saw through the whole
    // slide: 150 to 90 is accompanied by 75 to 45.
    s.Add(Detuned(Tone(Wave::Square, start, pitch * 0.5f, pitchEnd * 0.5f, amplitude * 0.6f, env,
                       {FilterType::LowPass, 500.0f}),
                  30.0f));
    s.Add(
        Tremolo(Noise(start, {FilterType::BandPass, 1100.0f, 400.0f, 1.0f}, amplitude * 0.5f, env),
                27.0f, 0.6f));
}

// Base voice for tunes; it is played through Notes, where the text names the pitches. There is no
// hold, so the release shapes the tail.
Voice Lead(Wave wave, float amplitude, float release, float cutoff) {
    // A cutoff of 0 leaves the tone unfiltered.
    return Tone(wave, 0.0f, 440.0f, 0.0f, amplitude, {0.005f, 0.0f, release},
                {cutoff > 0.0f ? FilterType::LowPass : FilterType::None, cutoff});
}

void Fanfare(Synth& s, std::string_view melody, std::string_view harmony, std::string_view chord,
             float chordBeat, float bpm) {
    // The lead is copied into a variable because the pulse width is not among the parameters of
    // Lead. The melody then sounds twice, once on this square and once on a softer sine.
    Voice lead = Lead(Wave::Square, 0.3f, 0.25f, 4200.0f);
    lead.pulseWidth = 0.3f;
    s.Notes(melody, bpm, 0.0f, lead, 0.85f);
    s.Notes(melody, bpm, 0.0f, Lead(Wave::Sine, 0.12f, 0.4f, 0.0f), 0.3f, 2.0f);
    // An empty harmony is skipped, as in the victory recipe. When given, it should follow the
    // melody's durations, because both begin at beat 0.
    if (!harmony.empty()) s.Notes(harmony, bpm, 0.0f, Lead(Wave::Triangle, 0.22f, 0.3f, 3000.0f));
    // The chord enters at chordBeat, counted in beats. In victory, 1.5 beats is the length of the
    // three opening half-beat notes, so the chord lands with the long C6, at 1.5 * 60 / 160 = 0.56
    // seconds.
    s.Notes(chord, bpm, chordBeat,
            Detuned(Tone(Wave::Saw, 0.0f, 440.0f, 0.0f, 0.12f, {0.04f, 0.0f, 0.7f},
                         {FilterType::LowPass, 1800.0f}),
                    10.0f));
}

// The length in seconds decides the clip's sample count before draw runs, so a later start or a
// longer envelope inside draw does not extend it.
struct Recipe {
    std::string_view name;
    float seconds;
    std::function<void(Synth&)> draw;
};

// Built once on the first call and never changed. The clips refer back to its elements, so they
// must stay in place for the whole run.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"buttonClick", 0.09f,
         [](Synth& s) {
             s.Add(Tone(Wave::Sine, 0.0f, 1800.0f, 1150.0f, 0.6f, {0.001f, 0.0f, 0.045f}));
             s.Add(Tone(Wave::Triangle, 0.0f, 900.0f, 0.0f, 0.3f, {0.001f, 0.0f, 0.03f}));
             s.Add(Noise(0.0f, {FilterType::HighPass, 4000.0f}, 0.2f, {0.0005f, 0.0f, 0.01f}));
         }},
        {"yayGerme1", 0.33f, [](Synth& s) { Creak(s, 1); }},
        {"yayGerme2", 0.38f, [](Synth& s) { Creak(s, 2); }},
        {"yayGerme3", 0.43f, [](Synth& s) { Creak(s, 3); }},
        {"yayGerme4", 0.48f, [](Synth& s) { Creak(s, 4); }},
        {"arrowThrow", 0.42f,
         [](Synth& s) {
             // The three arrow throws share this pair of air and string. The strong one uses a
             // wider sweep, a lower string and an added low sine; the flamed one adds fluttering
             // noise and crackle.
             Whoosh(s, 2600.0f, 520.0f, 0.8f, 0.38f);
             Twang(s, 196.0f, 0.35f);
         }},
        {"arrowThrowFlamed", 0.62f,
         [](Synth& s) {
             Whoosh(s, 1900.0f, 420.0f, 0.7f, 0.45f);
             Twang(s, 185.0f, 0.3f);
             s.Add(Tremolo(Noise(0.02f, {FilterType::LowPass, 900.0f}, 0.5f, {0.03f, 0.2f, 0.35f}),
                           13.0f, 0.5f));
             Crackle(s, 0.05f, 0.55f, 9, 0.35f, 7u);
         }},
        {"arrowThrowStrong", 0.52f,
         [](Synth& s) {
             Whoosh(s, 3200.0f, 340.0f, 1.0f, 0.48f);
             Twang(s, 131.0f, 0.5f);
             s.Add(Tone(Wave::Sine, 0.0f, 95.0f, 50.0f, 0.3f, {0.002f, 0.0f, 0.12f}));
         }},
        {"arrowPenetrate", 0.26f,
         [](Synth& s) {
             s.Add(Tone(Wave::Sine, 0.0f, 230.0f, 70.0f, 0.8f, {0.001f, 0.0f, 0.13f}));
             s.Add(Noise(0.0f, {FilterType::LowPass, 1300.0f}, 0.45f, {0.0005f, 0.0f, 0.05f}));
             s.Add(Tone(Wave::Triangle, 0.0f, 620.0f, 0.0f, 0.15f, {0.0005f, 0.0f, 0.03f}));
         }},
        {"arrowFireSound", 1.2f,
         [](Synth& s) {
             // The envelope of 0.2 + 0.6 + 0.4 seconds fills exactly the 1.2 seconds of the clip,
             // so changing the length means changing these times as well.
             s.Add(Tremolo(Noise(0.0f, {FilterType::LowPass, 700.0f}, 0.6f, {0.2f, 0.6f, 0.4f}),
                           7.0f, 0.4f));
             s.Add(
                 Noise(0.0f, {FilterType::BandPass, 300.0f, 0.0f, 1.0f}, 0.4f, {0.2f, 0.6f, 0.4f}));
             Crackle(s, 0.05f, 1.1f, 14, 0.5f, 11u);
         }},
        {"arrowCrack", 0.26f,
         [](Synth& s) {
             s.Add(Noise(0.0f, {FilterType::HighPass, 1500.0f}, 0.9f, {0.0005f, 0.0f, 0.05f}));
             s.Add(Noise(0.03f, {FilterType::BandPass, 2500.0f, 0.0f, 3.0f}, 0.6f,
                         {0.0005f, 0.0f, 0.06f}));
             s.Add(Tone(Wave::Triangle, 0.0f, 420.0f, 300.0f, 0.3f, {0.0005f, 0.0f, 0.08f}));
             Crackle(s, 0.04f, 0.16f, 4, 0.3f, 3u);
         }},
        {"hitHead", 0.3f,
         [](Synth& s) {
             s.Add(Tone(Wave::Sine, 0.0f, 330.0f, 180.0f, 0.7f, {0.001f, 0.0f, 0.12f}));
             s.Add(Noise(0.0f, {FilterType::BandPass, 900.0f, 0.0f, 2.0f}, 0.6f,
                         {0.0005f, 0.0f, 0.06f}));
             // Starts 15 ms after the blow, so the voice follows the impact and does not blur its
             // attack.
             s.Add(Tone(Wave::Saw, 0.015f, 185.0f, 125.0f, 0.3f, {0.01f, 0.05f, 0.12f},
                        {FilterType::BandPass, 720.0f, 0.0f, 3.0f}));
         }},
        {"hitBody", 0.3f, [](Synth& s) { Thump(s, 140.0f, 800.0f, 150.0f); }},
        {"hitBody2", 0.32f, [](Synth& s) { Thump(s, 115.0f, 600.0f, 128.0f); }},
        {"hitLeg", 0.22f, [](Synth& s) { Thump(s, 185.0f, 1400.0f, 0.0f); }},
        {"hitLeg2", 0.22f,
         [](Synth& s) {
             Thump(s, 205.0f, 1000.0f, 0.0f);
             s.Add(Noise(0.0f, {FilterType::BandPass, 1100.0f, 0.0f, 1.5f}, 0.45f,
                         {0.0005f, 0.0f, 0.06f}));
         }},
        {"hitHeadSaman", 0.22f, [](Synth& s) { Straw(s, 2200.0f, 520.0f, 0.55f); }},
        {"hitBodySaman", 0.24f, [](Synth& s) { Straw(s, 1500.0f, 170.0f, 0.45f); }},
        {"hitLegSaman", 0.2f, [](Synth& s) { Straw(s, 1800.0f, 380.0f, 0.4f); }},
        {"disappearSaman", 0.85f,
         [](Synth& s) {
             s.Add(Noise(0.0f, {FilterType::BandPass, 700.0f, 5000.0f, 1.5f}, 0.6f,
                         {0.02f, 0.1f, 0.5f}));
             // The tempo serves as a clock here: at 480 a beat lasts 0.125 seconds, so the run
             // enters at 0.0625 seconds and the three half-beat notes follow at that same spacing.
             s.Notes("C6:0.5 E6:0.5 G6:0.5 C7:1.5", 480.0f, 0.5f,
                     Tone(Wave::Sine, 0.0f, 440.0f, 0.0f, 0.22f, {0.003f, 0.0f, 0.3f}));
         }},
        {"helmetDown", 0.85f,
         [](Synth& s) {
             Metal(s, 0.0f, 610.0f, 0.8f, 0.6f);
             s.Add(Noise(0.0f, {FilterType::HighPass, 3000.0f}, 0.35f, {0.0005f, 0.0f, 0.03f}));
             // Two bounces follow the first strike, after 0.24 and then 0.14 seconds. The
             // shrinking gap, falling level and shorter ring make it settle.
             Metal(s, 0.24f, 640.0f, 0.35f, 0.3f);
             Metal(s, 0.38f, 655.0f, 0.15f, 0.2f);
         }},
        {"deathEnemy", 0.95f,
         [](Synth& s) {
             const Env env{0.03f, 0.3f, 0.45f};
             s.Add(Vibrato(Tone(Wave::Saw, 0.0f, 200.0f, 85.0f, 0.6f, env,
                                {FilterType::LowPass, 1200.0f, 500.0f, 1.0f}),
                           5.0f, 0.4f));
             s.Add(Tone(Wave::Saw, 0.0f, 200.0f, 85.0f, 0.3f, env,
                        {FilterType::BandPass, 700.0f, 0.0f, 4.0f}));
             // A low thud placed at 0.6 seconds, while the falling cry is already in its release,
             // which runs from 0.33 to 0.78 seconds.
             s.Add(Tone(Wave::Sine, 0.6f, 90.0f, 45.0f, 0.5f, {0.002f, 0.0f, 0.2f}));
         }},
        {"deathPlayer", 1.3f,
         [](Synth& s) {
             const Env env{0.03f, 0.45f, 0.6f};
             s.Add(Vibrato(Tone(Wave::Saw, 0.0f, 160.0f, 60.0f, 0.6f, env,
                                {FilterType::LowPass, 1000.0f, 400.0f, 1.0f}),
                           4.5f, 0.5f));
             s.Add(Tone(Wave::Sine, 0.0f, 80.0f, 40.0f, 0.3f, env));
             // As in deathEnemy, the thud comes late, here at 0.85 seconds, and rings to about
             // 1.15 seconds, after the cry has ended at 1.08.
             s.Add(Tone(Wave::Sine, 0.85f, 85.0f, 40.0f, 0.6f, {0.002f, 0.0f, 0.3f}));
         }},
        {"bloodSquirt", 0.3f,
         [](Synth& s) {
             s.Add(Tremolo(Noise(0.0f, {FilterType::BandPass, 2500.0f, 700.0f, 2.0f}, 0.7f,
                                 {0.005f, 0.05f, 0.2f}),
                           35.0f, 0.7f));
             s.Add(Tone(Wave::Sine, 0.0f, 300.0f, 150.0f, 0.2f, {0.002f, 0.0f, 0.08f}));
         }},
        {"potionShatter", 0.75f,
         [](Synth& s) {
             s.Add(Noise(0.0f, {FilterType::HighPass, 2500.0f}, 0.7f, {0.0005f, 0.0f, 0.12f}));
             // Each pair is pitch, then start time, the reverse of the order in which Tone takes
             // them. The growing gaps, from 0.02 to 0.06 seconds, thin the shards out.
             static constexpr float kPings[][2] = {{3100.0f, 0.0f},  {4200.0f, 0.02f},
                                                   {5300.0f, 0.05f}, {3700.0f, 0.09f},
                                                   {4800.0f, 0.14f}, {6100.0f, 0.2f}};
             for (const auto& p : kPings)
                 s.Add(Tone(Wave::Sine, p[1], p[0], 0.0f, 0.25f, {0.0005f, 0.0f, 0.25f}));
             s.Add(Noise(0.0f, {FilterType::BandPass, 6000.0f, 0.0f, 2.0f}, 0.2f,
                         {0.002f, 0.05f, 0.35f}));
         }},
        {"coinCaseSound", 0.5f,
         [](Synth& s) {
             s.Add(Tone(Wave::Triangle, 0.0f, 300.0f, 220.0f, 0.5f, {0.001f, 0.0f, 0.08f}));
             s.Add(Noise(0.0f, {FilterType::LowPass, 1000.0f}, 0.4f, {0.0005f, 0.0f, 0.05f}));
             // Pairs of pitch and start time again, one per coin, following the dull knock of the
             // case at time 0.
             static constexpr float kCoins[][2] = {
                 {2637.0f, 0.04f}, {3136.0f, 0.09f}, {2349.0f, 0.15f}, {2794.0f, 0.2f}};
             for (const auto& c : kCoins) {
                 s.Add(Tone(Wave::Sine, c[1], c[0], 0.0f, 0.22f, {0.0005f, 0.0f, 0.2f}));
                 // A second, shorter partial at 2.76 times the pitch. The ratio is not a whole
                 // number, which gives the coin its metallic ring.
                 s.Add(Tone(Wave::Sine, c[1], c[0] * 2.76f, 0.0f, 0.08f, {0.0005f, 0.0f, 0.1f}));
             }
         }},
        {"buyItem", 0.55f,
         [](Synth& s) {
             Voice v = Lead(Wave::Square, 0.35f, 0.2f, 3000.0f);
             s.Notes("B5:0.5 E6:1.5", 480.0f, 0.0f, v);
             s.Notes("B5:0.5 E6:1.5", 480.0f, 0.0f, Lead(Wave::Sine, 0.15f, 0.3f, 0.0f), 0.9f,
                     2.0f);
             // Begins at 0.12 seconds, during the second note, which starts after half a beat at
             // 480, or 0.0625 seconds.
             s.Add(Tone(Wave::Sine, 0.12f, 4200.0f, 0.0f, 0.12f, {0.0005f, 0.0f, 0.15f}));
         }},
        {"couldNotBuyItem", 0.5f,
         [](Synth& s) {
             s.Notes("A3:1 F3:1.5", 300.0f, 0.0f,
                     Detuned(Lead(Wave::Square, 0.4f, 0.08f, 1200.0f), 25.0f));
         }},
        {"shieldSound", 0.5f,
         [](Synth& s) {
             Metal(s, 0.0f, 330.0f, 0.6f, 0.4f);
             s.Add(Noise(0.0f, {FilterType::BandPass, 500.0f, 2500.0f, 1.5f}, 0.4f,
                         {0.02f, 0.05f, 0.25f}));
         }},
        {"victory", 1.9f,
         [](Synth& s) {
             Fanfare(s, "C5:0.5 E5:0.5 G5:0.5 C6:2.5", "", "C4+E4+G4:2.5", 1.5f, 160.0f);
         }},
        {"campaignVictory", 2.6f,
         [](Synth& s) {
             Fanfare(s, "G4:0.5 C5:0.5 E5:0.5 G5:0.75 E5:0.25 G5:2.5",
                     "E4:0.5 G4:0.5 C5:0.5 E5:0.75 C5:0.25 E5:2.5", "C3+G3+C4+E4:3", 1.5f, 150.0f);
             // The hits fall on steps 0, 2, 4 and 7 of a quarter beat each; at 150 beats a minute
             // that is 0, 0.2, 0.4 and 0.7 seconds.
             s.Pattern("x.x.x..x", 'x', 0.25f, 150.0f, 0.0f,
                       Tone(Wave::Sine, 0.0f, 110.0f, 60.0f, 0.4f, {0.001f, 0.0f, 0.3f}));
         }},
        {"defeat", 1.9f,
         [](Synth& s) {
             s.Notes("G4:0.75 F#4:0.75 F4:0.75 E4:2", 100.0f, 0.0f,
                     Vibrato(Lead(Wave::Triangle, 0.45f, 0.4f, 0.0f), 5.0f, 0.15f));
             s.Notes("C3:4.25", 100.0f, 0.0f, Lead(Wave::Sine, 0.3f, 0.5f, 0.0f));
         }},
        {"campaignDefeat", 2.3f,
         [](Synth& s) {
             s.Notes("E4:0.75 D#4:0.75 D4:0.75 C#4:2.5", 90.0f, 0.0f,
                     Vibrato(Lead(Wave::Saw, 0.3f, 0.5f, 1500.0f), 4.5f, 0.2f));
             s.Notes("A2:4.75", 90.0f, 0.0f, Lead(Wave::Sine, 0.35f, 0.6f, 0.0f));
             s.Pattern("x...x...x.", 'x', 0.25f, 90.0f, 2.25f,
                       Tone(Wave::Sine, 0.0f, 90.0f, 50.0f, 0.45f, {0.001f, 0.0f, 0.35f}));
         }},
        {"countDown", 0.25f,
         [](Synth& s) {
             s.Add(Tone(Wave::Sine, 0.0f, 880.0f, 0.0f, 0.6f, {0.003f, 0.08f, 0.1f}));
             // One octave above the main beep and with a shorter hold and release, so the tone
             // starts bright and ends plain.
             s.Add(Tone(Wave::Sine, 0.0f, 1760.0f, 0.0f, 0.15f, {0.003f, 0.05f, 0.08f}));
         }},
        {"diamondSpend", 0.55f,
         [](Synth& s) {
             const Voice v = Tone(Wave::Sine, 0.0f, 440.0f, 0.0f, 0.3f, {0.002f, 0.0f, 0.2f});
             s.Notes("E7:0.5 B6:0.5 G#6:0.5 E6:1", 600.0f, 0.0f, v);
             s.Notes("E7:0.5 B6:0.5 G#6:0.5 E6:1", 600.0f, 0.0f, v, 0.9f, 0.5f);
         }},
        {"diamondBuy", 0.85f,
         [](Synth& s) {
             const Voice v = Tone(Wave::Sine, 0.0f, 440.0f, 0.0f, 0.3f, {0.002f, 0.0f, 0.3f});
             s.Notes("E6 G#6 B6 E7 G#7:2", 720.0f, 0.0f, v);
             s.Notes("E6 G#6 B6 E7 G#7:2", 720.0f, 0.0f, v, 0.9f, 0.5f);
             s.Add(Noise(0.0f, {FilterType::HighPass, 7000.0f}, 0.08f, {0.1f, 0.2f, 0.3f}));
         }},
        {"mapCollectCoin", 0.4f,
         [](Synth& s) {
             Voice v = Lead(Wave::Square, 0.35f, 0.15f, 5000.0f);
             s.Notes("B5:1 E6:4", 860.0f, 0.0f, v);
         }},
        {"dragonFlame", 1.5f,
         [](Synth& s) {
             s.Add(Tremolo(Noise(0.0f, {FilterType::LowPass, 500.0f, 1400.0f, 0.9f}, 0.8f,
                                 {0.15f, 0.7f, 0.6f}),
                           18.0f, 0.3f));
             s.Add(Tone(Wave::Sine, 0.0f, 60.0f, 0.0f, 0.3f, {0.1f, 0.8f, 0.5f}));
             s.Add(Tremolo(Noise(0.0f, {FilterType::BandPass, 2500.0f, 0.0f, 1.0f}, 0.25f,
                                 {0.15f, 0.6f, 0.6f}),
                           11.0f, 0.5f));
             Crackle(s, 0.2f, 1.3f, 10, 0.3f, 5u);
         }},
        {"dragonHeadshot", 1.05f,
         [](Synth& s) {
             Roar(s, 0.02f, 150.0f, 90.0f, 0.35f, 0.55f, 0.6f);
             // The impact sits at time 0 and the roar begins 20 ms later, so the hit is heard
             // first.
             s.Add(Tone(Wave::Sine, 0.0f, 150.0f, 50.0f, 0.5f, {0.001f, 0.0f, 0.15f}));
         }},
        {"dragonDeath", 2.3f,
         [](Synth& s) {
             Roar(s, 0.0f, 170.0f, 55.0f, 0.9f, 1.1f, 0.6f);
             s.Add(Tone(Wave::Sine, 1.6f, 80.0f, 30.0f, 0.6f, {0.002f, 0.0f, 0.45f}));
         }},
        {"batFly", 0.7f,
         [](Synth& s) {
             // Six flaps, each a quarter beat of 60 / 135 * 0.25 = 0.111 seconds apart. One flap
             // lasts 0.075 seconds, so a short gap separates them, and the last ends near 0.63
             // seconds.
             s.Pattern("xxxxxx", 'x', 0.25f, 135.0f, 0.0f,
                       Noise(0.0f, {FilterType::LowPass, 900.0f}, 0.6f, {0.01f, 0.015f, 0.05f}));
         }},
        {"batHit", 0.35f,
         [](Synth& s) {
             s.Add(Vibrato(Tone(Wave::Sine, 0.0f, 3200.0f, 4200.0f, 0.4f, {0.005f, 0.04f, 0.06f}),
                           40.0f, 1.0f));
             // The second squeak begins at 0.1 seconds, just as the first one's envelope of 0.105
             // seconds runs out, so they read as two cries.
             s.Add(Vibrato(Tone(Wave::Sine, 0.1f, 2800.0f, 3600.0f, 0.3f, {0.005f, 0.03f, 0.06f}),
                           40.0f, 1.0f));
             s.Add(Tone(Wave::Sine, 0.0f, 250.0f, 120.0f, 0.4f, {0.001f, 0.0f, 0.06f}));
         }},
        {"batBite", 0.35f,
         [](Synth& s) {
             s.Add(Tremolo(Noise(0.0f, {FilterType::BandPass, 1800.0f, 0.0f, 1.0f}, 0.7f,
                                 {0.002f, 0.05f, 0.1f}),
                           45.0f, 0.8f));
             s.Add(Tone(Wave::Sine, 0.05f, 3800.0f, 3000.0f, 0.3f, {0.005f, 0.03f, 0.05f}));
             s.Add(Tone(Wave::Sine, 0.0f, 400.0f, 200.0f, 0.3f, {0.001f, 0.0f, 0.05f}));
         }},
    };
    return recipes;
}
} // namespace

std::vector<std::string_view> SoundEffects::Names() {
    std::vector<std::string_view> names;
    for (const auto& r : Recipes())
        names.push_back(r.name);
    return names;
}

// Builds a new clip on each call. Names match exactly, and an unknown one yields nullptr.
AudioClipPtr SoundEffects::Make(std::string_view name) {
    for (const auto& r : Recipes()) {
        if (r.name != name) continue;
        // An FNV-1a hash of the name gives each effect its own repeatable seed. Renaming a clip
        // therefore changes its seed too.
        std::uint32_t seed = 2166136261u;
        for (const char c : name)
            seed = (seed ^ static_cast<std::uint8_t>(c)) * 16777619u;
        constexpr int kFrequency = AudioClip::kDefaultFrequency;
        // The entry is captured by reference, which holds because Recipes is static, while the
        // seed is a local and has to be copied.
        return std::make_shared<const AudioClip>(
            std::string(name), Synth::SampleCount(r.seconds, kFrequency), kFrequency, [&r, seed] {
                // Uses the same length and frequency as the sample count above; they must agree
                // for the samples to match the clip's declared size.
                Synth s(r.seconds, kFrequency, false, seed);
                r.draw(s);
                return s.Finish();
            });
    }
    return nullptr;
}

} // namespace engine
