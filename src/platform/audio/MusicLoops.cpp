/*
 * Draws looping background pieces from note text, drum patterns and a small set of synthesiser
 * voices. One constant table pairs each clip name and tempo with a function that writes the piece
 * into a Synth, layer by layer. Names lists the table; Make finds an entry and returns a clip
 * holding a function that builds the Synth, runs the entry's drawing function and hands back the
 * finished samples. The layers of a piece are all written for the same 32 beats, so the tempo
 * alone sets its length.
 */
#include "platform/audio/MusicLoops.hpp"

#include "platform/audio/Synth.hpp"

#include <functional>
#include <initializer_list>
#include <string>

namespace engine {
namespace {
using Wave = Synth::Wave;
using Env = Synth::Envelope;
using FilterType = Synth::Filter::Type;
using Voice = Synth::Voice;

// The melody, bass and chord lines in the table each add up to this many beats, and Drums takes
// its repeat count from it, so a change here means rewriting the note text too.
constexpr float kBeats = 32.0f; // eight bars of four beats

// Starting point of the voices below. Pitch stays at the Voice default here; Koto and Drum set it
// afterwards.
Voice Instrument(Wave wave, float amplitude, Env envelope, float cutoff = 0.0f,
                 float detune = 0.0f) {
    Voice v;
    v.wave = wave;
    v.amplitude = amplitude;
    v.envelope = envelope;
    // A cutoff of 0 keeps the default filter of Voice. Flute, Marimba, Koto, SoftPad and
    // TriangleBass rely on this by passing no cutoff.
    if (cutoff > 0.0f) v.filter = {FilterType::LowPass, cutoff};
    v.detune = detune;
    return v;
}

// Works on its own copy of the voice, so it can wrap a temporary from Instrument directly, as
// SquareLead and Flute do.
Voice WithVibrato(Voice v, float rate, float semitones) {
    v.vibratoRate = rate;
    v.vibratoDepth = semitones;
    return v;
}

Voice Pluck() {
    Voice v = Instrument(Wave::Square, 0.2f, {0.005f, 0.0f, 0.25f}, 3000.0f);
    v.pulseWidth = 0.3f;
    return v;
}
Voice SquareLead() {
    return WithVibrato(Instrument(Wave::Square, 0.16f, {0.01f, 0.0f, 0.15f}, 3500.0f), 5.5f, 0.12f);
}
Voice SawLead() {
    return Instrument(Wave::Saw, 0.15f, {0.01f, 0.0f, 0.15f}, 2800.0f, 8.0f);
}
Voice Brass() {
    return Instrument(Wave::Saw, 0.16f, {0.03f, 0.0f, 0.15f}, 2000.0f, 6.0f);
}
Voice Flute() {
    return WithVibrato(Instrument(Wave::Sine, 0.32f, {0.05f, 0.0f, 0.2f}), 5.0f, 0.15f);
}
Voice Marimba() {
    return Instrument(Wave::Sine, 0.35f, {0.002f, 0.0f, 0.35f});
}
Voice Koto() {
    Voice v = Instrument(Wave::Triangle, 0.35f, {0.002f, 0.0f, 0.5f});
    // The two pitches belong together: they describe a sag from 440 to 437, a ratio of about 0.993
    // or some 12 cents, so changing one alone alters the bend.
    v.pitch = 440.0f;
    v.pitchEnd = 437.0f;
    return v;
}
// The slow 0.3 second rise still fits a four-beat chord at the fastest tempo in the table: at 156
// beats a minute the chord lasts 4 * 60 / 156 = 1.54 seconds.
Voice Pad() {
    return Instrument(Wave::Saw, 0.07f, {0.3f, 0.0f, 0.6f}, 1200.0f, 12.0f);
}
Voice SoftPad() {
    return Instrument(Wave::Triangle, 0.08f, {0.25f, 0.0f, 0.6f});
}
Voice TriangleBass() {
    return Instrument(Wave::Triangle, 0.45f, {0.005f, 0.0f, 0.15f});
}
Voice SquareBass() {
    return Instrument(Wave::Square, 0.3f, {0.005f, 0.0f, 0.1f}, 700.0f);
}
Voice Drone() {
    return Instrument(Wave::Saw, 0.25f, {0.2f, 0.0f, 0.5f}, 400.0f, 10.0f);
}

// A voice with a 1 ms rise and no hold, so the release alone decides how long the hit rings.
Voice Drum(Wave wave, float pitch, float pitchEnd, float amplitude, float release,
           Synth::Filter filter = {}) {
    Voice v = Instrument(wave, amplitude, {0.001f, 0.0f, release});
    v.pitch = pitch;
    v.pitchEnd = pitchEnd;
    // Replaces the whole filter, including the default one when the caller gives none; this is why
    // Instrument gets no cutoff above.
    v.filter = filter;
    return v;
}

// Step strings for one bar, sixteen characters each, with 'x' for a hit. An empty string leaves
// that drum out. The table fills the fields by position, so their order matters.
struct Kit {
    std::string_view kick, snare, hat, tom, block;
    float level = 1.0f;
};

// One bar of drum steps (sixteenths) repeated over the whole piece.
void Drums(Synth& s, float bpm, const Kit& kit) {
    // Repeats the bar 32 / 4 = 8 times, giving 8 * 16 = 128 steps of a quarter beat, which is the
    // full 32 beats. A bar of another length would drift against the other layers.
    auto steps = [](std::string_view bar) {
        std::string all;
        for (int i = 0; i < static_cast<int>(kBeats) / 4; ++i)
            all += bar;
        return all;
    };
    // Scales the drums together and keeps their balance: at level 0.8 the kick plays at 0.9 * 0.8
    // = 0.72 and the hat at 0.16 * 0.8 = 0.128.
    const float l = kit.level;
    if (!kit.kick.empty())
        s.Pattern(steps(kit.kick), 'x', 0.25f, bpm, 0.0f,
                  Drum(Wave::Sine, 150.0f, 45.0f, 0.9f * l, 0.22f));
    if (!kit.snare.empty()) {
        // The snare is two layers on identical steps, a noise band for the rattle and a short
        // triangle tone for the body. Both must use the same string to sound as one hit.
        s.Pattern(steps(kit.snare), 'x', 0.25f, bpm, 0.0f,
                  Drum(Wave::Noise, 1.0f, 0.0f, 0.45f * l, 0.12f,
                       {FilterType::BandPass, 1800.0f, 0.0f, 0.8f}));
        s.Pattern(steps(kit.snare), 'x', 0.25f, bpm, 0.0f,
                  Drum(Wave::Triangle, 190.0f, 160.0f, 0.3f * l, 0.07f));
    }
    if (!kit.hat.empty())
        s.Pattern(steps(kit.hat), 'x', 0.25f, bpm, 0.0f,
                  Drum(Wave::Noise, 1.0f, 0.0f, 0.16f * l, 0.04f, {FilterType::HighPass, 7000.0f}));
    if (!kit.tom.empty()) {
        // Built like the snare: a falling sine carries the pitch, and low-passed noise on the same
        // steps adds the stroke.
        s.Pattern(steps(kit.tom), 'x', 0.25f, bpm, 0.0f,
                  Drum(Wave::Sine, 110.0f, 60.0f, 0.9f * l, 0.4f));
        s.Pattern(steps(kit.tom), 'x', 0.25f, bpm, 0.0f,
                  Drum(Wave::Noise, 1.0f, 0.0f, 0.3f * l, 0.08f, {FilterType::LowPass, 400.0f}));
    }
    if (!kit.block.empty())
        s.Pattern(steps(kit.block), 'x', 0.25f, bpm, 0.0f,
                  Drum(Wave::Triangle, 1200.0f, 1100.0f, 0.22f * l, 0.03f));
}

// Eighth notes on each bar's root, with the octave above on the marked eighths ("0010...").
std::string Ostinato(std::initializer_list<std::string_view> roots, std::string_view octaves) {
    // For root "A2" and octaves "00100101" the bar reads A2 A2 A3 A2 A2 A3 A2 A3, each note half a
    // beat. Eight roots with eight marks give 8 * 8 * 0.5 = 32 beats.
    std::string out;
    for (const auto root : roots) {
        std::string up(root);
        // Raises the octave by bumping the last character, so "Bb1" becomes "Bb2". The root must
        // therefore be non-empty and end in a single octave digit below 9.
        up.back() = static_cast<char>(up.back() + 1);
        for (const char c : octaves)
            out += (c == '1' ? up : std::string(root)) + ":0.5 ";
    }
    // The text ends in a space, because each note is written with its separator after it.
    return out;
}

// The name views a string literal, so the views that Names returns stay valid for the whole run.
struct Piece {
    std::string_view name;
    float bpm;
    std::function<void(Synth&, float)> draw;
};

// Built on the first call and constant from then on. Clips made by Make keep references to its
// elements, so the table must not be rebuilt or resized while the program runs.
const std::vector<Piece>& Pieces() {
    static const std::vector<Piece> pieces = {
        {"mainMenuClip", 112.0f,
         [](Synth& s, float bpm) {
             s.Notes("E5:0.5 G5:0.5 C6:1 B5:0.5 G5:0.5 E5:1 D5:0.5 G5:0.5 B5:1 A5:0.5 G5:0.5 D5:1 "
                     "C5:0.5 E5:0.5 A5:1 G5:0.5 E5:0.5 C5:1 A4:0.5 C5:0.5 F5:1 E5:1 D5:1 "
                     "E5:0.5 G5:0.5 C6:1 D6:0.5 C6:0.5 G5:1 B5:0.5 A5:0.5 G5:1 D5:1 G5:1 "
                     "A5:1 G5:0.5 F5:0.5 E5:1 D5:1 D5:1 E5:0.5 F5:0.5 G5:2",
                     bpm, 0.0f, Pluck(), 0.8f);
             // The bass walks one bar per chord, C G A F C G F G, matching the eight chords of the
             // pad below. Changing a chord means changing both lines.
             s.Notes("C3:1.5 C3:0.5 G2:1 C3:1 G2:1.5 G2:0.5 D3:1 G2:1 A2:1.5 A2:0.5 E3:1 A2:1 "
                     "F2:1.5 F2:0.5 C3:1 F2:1 C3:1.5 C3:0.5 G2:1 C3:1 G2:1.5 G2:0.5 D3:1 G2:1 "
                     "F2:1.5 F2:0.5 C3:1 F2:1 G2:1.5 G2:0.5 D3:1 G2:1",
                     bpm, 0.0f, TriangleBass(), 0.7f);
             s.Notes("C4+E4+G4:4 B3+D4+G4:4 A3+C4+E4:4 A3+C4+F4:4 C4+E4+G4:4 B3+D4+G4:4 "
                     "A3+C4+F4:4 B3+D4+G4:4",
                     bpm, 0.0f, Pad(), 1.0f);
             Drums(s, bpm,
                   {"x.......x.x.....", "....x.......x...", "..x...x...x...x.", "", "", 0.8f});
         }},
        {"trainingClip", 92.0f,
         [](Synth& s, float bpm) {
             const std::string_view melody =
                 "B4:1 D5:0.5 G5:0.5 F#5:1 D5:1 E5:1 G5:0.5 B5:0.5 A5:1 G5:1 "
                 "E5:1 C5:0.5 E5:0.5 G5:1 E5:1 F#5:1 A5:0.5 F#5:0.5 D5:2 "
                 "B4:1 D5:0.5 G5:0.5 B5:1 A5:1 G5:1 E5:0.5 G5:0.5 B5:2 "
                 "C6:1 B5:0.5 A5:0.5 G5:1 E5:1 D5:1 E5:0.5 F#5:0.5 G5:2";
             s.Notes(melody, bpm, 0.0f, Marimba(), 0.5f);
             // The same melody again as a very quiet, 60 ms sine tick over the marimba. Sharing
             // one string keeps the two layers on the same notes and times.
             s.Notes(melody, bpm, 0.0f, Instrument(Wave::Sine, 0.06f, {0.001f, 0.0f, 0.06f}), 0.2f,
                     4.0f);
             // Eight notes of two beats make 16 beats, so the line is joined to itself to fill 32.
             // The trailing space separates the last note of the first pass from the first note of
             // the second.
             const std::string_view bass = "G2:2 D3:2 E2:2 B2:2 C3:2 G2:2 D3:2 A2:2 ";
             s.Notes(std::string(bass) + std::string(bass), bpm, 0.0f, TriangleBass(), 0.8f);
             s.Notes("G3+B3+D4:4 E3+G3+B3:4 C4+E4+G4:4 D4+F#4+A4:4 G3+B3+D4:4 E3+G3+B3:4 "
                     "C4+E4+G4:4 D4+F#4+A4:4",
                     bpm, 0.0f, SoftPad(), 1.0f);
             Drums(s, bpm,
                   {"x.......x.......", "", "..x...x...x...x.", "", "....x.......x...", 0.6f});
         }},
        {"singlePlayerClip", 140.0f,
         [](Synth& s, float bpm) {
             s.Notes("A4:0.5 C5:0.5 E5:0.5 A5:1 G5:0.5 E5:1 F5:0.5 E5:0.5 D5:0.5 C5:1 A4:0.5 C5:1 "
                     "E5:0.5 G5:0.5 C6:0.5 B5:1 G5:0.5 E5:1 D5:0.5 G5:0.5 B5:0.5 D6:1.5 B5:1 "
                     "A5:0.5 G5:0.5 E5:0.5 A5:1 C6:0.5 B5:1 A5:0.5 F5:0.5 C5:0.5 F5:1 A5:0.5 G5:1 "
                     "E5:0.5 G5:0.5 C6:0.5 E6:1 D6:0.5 C6:1 B5:1 G5:0.5 D5:0.5 B5:1 G5:1",
                     bpm, 0.0f, SquareLead(), 0.85f);
             // One root per bar, in the order of the pad's chords below; the marks put the octave
             // jumps on the third, sixth and eighth eighths.
             s.Notes(Ostinato({"A2", "F2", "C3", "G2", "A2", "F2", "C3", "G2"}, "00100101"), bpm,
                     0.0f, SquareBass(), 0.8f);
             s.Notes("A3+C4+E4:4 A3+C4+F4:4 G3+C4+E4:4 G3+B3+D4:4 A3+C4+E4:4 A3+C4+F4:4 "
                     "G3+C4+E4:4 G3+B3+D4:4",
                     bpm, 0.0f, Pad(), 1.0f);
             Drums(s, bpm,
                   {"x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x.", "", "", 1.0f});
         }},
        {"singlePlayerAfterLevel10Clip", 156.0f,
         [](Synth& s, float bpm) {
             s.Notes("D5:0.5 F5:0.5 A5:0.5 D6:0.5 C6:0.5 A5:0.5 F5:1 "
                     "Bb4:0.5 D5:0.5 F5:0.5 Bb5:0.5 A5:0.5 F5:0.5 D5:1 "
                     "C5:0.5 E5:0.5 G5:0.5 C6:0.5 Bb5:0.5 G5:0.5 E5:1 "
                     "A4:0.5 C#5:0.5 E5:0.5 A5:0.5 G5:0.5 E5:0.5 C#5:1 "
                     "D6:1 C6:0.5 A5:0.5 F5:1 A5:1 Bb5:1 A5:0.5 F5:0.5 D5:1 F5:1 "
                     "G5:1 A5:0.5 Bb5:0.5 C6:1 E5:1 C#6:1.5 A5:0.5 E5:1 C#5:1",
                     bpm, 0.0f, SawLead(), 0.8f);
             // The marks alternate, so each bar bounces between the root and its octave on every
             // eighth note.
             s.Notes(Ostinato({"D2", "Bb1", "C2", "A1", "D2", "Bb1", "C2", "A1"}, "01010101"), bpm,
                     0.0f, SquareBass(), 0.7f);
             s.Notes("D4+F4+A4:4 D4+F4+Bb4:4 C4+E4+G4:4 C#4+E4+A4:4 D4+F4+A4:4 D4+F4+Bb4:4 "
                     "C4+E4+G4:4 C#4+E4+A4:4",
                     bpm, 0.0f, Pad(), 1.0f);
             Drums(s, bpm,
                   {"x..xx...x..xx...", "....x.......x..x", "xxxxxxxxxxxxxxxx", "", "", 1.0f});
         }},
        {"mapClip", 100.0f,
         [](Synth& s, float bpm) {
             s.Notes("C5:1.5 A4:0.5 F4:1 A4:1 G4:1.5 E4:0.5 C4:1 E4:1 F4:1 A4:1 D5:1.5 C5:0.5 "
                     "Bb4:2 D5:2 C5:1.5 F5:0.5 E5:1 C5:1 G4:1.5 C5:0.5 E5:1 G5:1 "
                     "F5:1 D5:1 Bb4:1.5 C5:0.5 C5:4",
                     bpm, 0.0f, Flute(), 0.9f);
             s.Notes("F2:1 C3:1 F2:1 C3:1 E2:1 C3:1 E2:1 G2:1 D2:1 A2:1 D2:1 A2:1 "
                     "Bb1:1 F2:1 Bb1:1 F2:1 F2:1 C3:1 F2:1 C3:1 C2:1 G2:1 C2:1 G2:1 "
                     "Bb1:1 F2:1 Bb1:1 F2:1 C2:1 G2:1 C2:1 E2:1",
                     bpm, 0.0f, TriangleBass(), 0.5f);
             s.Notes("F3+A3+C4:4 E3+G3+C4:4 D3+F3+A3:4 D3+F3+Bb3:4 F3+A3+C4:4 E3+G3+C4:4 "
                     "D3+F3+Bb3:4 E3+G3+C4:4",
                     bpm, 0.0f, SoftPad(), 1.0f);
             Drums(s, bpm, {"x.......x.......", "", "....x.......x...", "", "", 0.5f});
         }},
        {"campaignClip", 120.0f,
         [](Synth& s, float bpm) {
             s.Notes("G4:1 Bb4:0.5 D5:0.5 G5:1.5 F5:0.5 Eb5:1 D5:0.5 C5:0.5 Bb4:2 "
                     "D5:1 F5:0.5 Bb5:0.5 A5:1 F5:1 C5:1 D5:0.5 Eb5:0.5 F5:2 "
                     "G5:1 F5:0.5 Eb5:0.5 D5:1 G4:1 Eb5:1 G5:0.5 Bb5:0.5 G5:2 "
                     "F5:1 D5:0.5 Bb4:0.5 D5:1 F5:1 A5:1.5 G5:0.5 F5:1 D5:1",
                     bpm, 0.0f, Brass(), 0.85f);
             s.Notes("G2:1 G2:0.5 G2:0.5 D2:1 G2:1 Eb2:1 Eb2:0.5 Eb2:0.5 Bb1:1 Eb2:1 "
                     "Bb1:1 Bb1:0.5 Bb1:0.5 F2:1 Bb1:1 F2:1 F2:0.5 F2:0.5 C2:1 F2:1 "
                     "G2:1 G2:0.5 G2:0.5 D2:1 G2:1 Eb2:1 Eb2:0.5 Eb2:0.5 Bb1:1 Eb2:1 "
                     "Bb1:1 Bb1:0.5 Bb1:0.5 F2:1 Bb1:1 F2:1 F2:0.5 F2:0.5 C2:1 F2:1",
                     bpm, 0.0f, TriangleBass(), 0.8f);
             s.Notes("G3+Bb3+D4:4 Eb3+G3+Bb3:4 Bb3+D4+F4:4 F3+A3+C4:4 G3+Bb3+D4:4 Eb3+G3+Bb3:4 "
                     "Bb3+D4+F4:4 F3+A3+C4:4",
                     bpm, 0.0f, Pad(), 1.0f);
             Drums(s, bpm,
                   {"x.......x.......", "....x..x....x.xx", "x.x.x.x.x.x.x.x.", "", "", 0.85f});
         }},
        {"dragonClip", 84.0f,
         [](Synth& s, float bpm) {
             s.Notes("E4:1.5 F4:0.5 G4:1 F4:1 E4:1 B3:1 C4:2 E4:1 G4:1 B4:1.5 A4:0.5 "
                     "G4:1 F4:1 D4:2 E4:1.5 F4:0.5 G4:1 B4:1 C5:2 B4:1 A4:1 "
                     "G4:1 A4:0.5 B4:0.5 D5:1 C5:1 B4:1 A4:1 F4:2",
                     bpm, 0.0f,
                     WithVibrato(Instrument(Wave::Saw, 0.18f, {0.04f, 0.0f, 0.3f}, 1500.0f, 7.0f),
                                 4.5f, 0.2f),
                     0.9f);
             s.Notes("E2:4 F2:4 E2:4 D2:4 E2:4 F2:4 G2:4 F2:4", bpm, 0.0f, Drone(), 1.0f);
             // Follows the drone's roots one octave lower (E1 under E2) as a plain sine, so the
             // two lines have to change together.
             s.Notes("E1:4 F1:4 E1:4 D1:4 E1:4 F1:4 G1:4 F1:4", bpm, 0.0f,
                     Instrument(Wave::Sine, 0.3f, {0.1f, 0.0f, 0.4f}), 1.0f);
             s.Notes("E3+B3:4 F3+C4:4 E3+B3:4 D3+A3:4 E3+B3:4 F3+C4:4 G3+D4:4 F3+C4:4", bpm, 0.0f,
                     Instrument(Wave::Saw, 0.06f, {0.5f, 0.0f, 0.8f}, 800.0f, 15.0f), 1.0f);
             Drums(s, bpm, {"x.......x.x.....", "", "", "x..x..x.x.......", "", 0.9f});
         }},
        {"japanClip", 90.0f,
         [](Synth& s, float bpm) {
             const std::string_view melody =
                 "D5:1 Eb5:0.5 G5:0.5 A5:1.5 G5:0.5 Bb5:1 A5:1 G5:2 A5:1 G5:0.5 Eb5:0.5 D5:2 "
                 "Eb5:1 D5:0.5 Bb4:0.5 A4:2 D5:0.5 G5:0.5 A5:1 Bb5:1 D6:1 D6:1.5 Bb5:0.5 A5:2 "
                 "G5:1 A5:0.5 G5:0.5 Eb5:1 D5:1 D5:4";
             s.Notes(melody, bpm, 0.0f, Koto(), 0.6f);
             s.Notes(melody, bpm, 0.0f, Instrument(Wave::Saw, 0.08f, {0.001f, 0.0f, 0.2f}, 2500.0f),
                     0.2f);
             // Sixteen beats played twice, with the trailing space again keeping the joined notes
             // apart.
             const std::string_view bass = "D3:2 A3:2 G2:2 D3:2 Eb3:2 Bb2:2 A2:2 D3:2 ";
             s.Notes(std::string(bass) + std::string(bass), bpm, 0.0f, Koto(), 0.6f, 0.5f);
             // Four chords of eight beats fill the piece, where the other pieces change chord
             // every four beats.
             s.Notes("D3+A3:8 G2+D3:8 Eb3+Bb3:8 D3+A3:8", bpm, 0.0f, SoftPad(), 1.0f);
             // Only tom and block are given; the empty kick, snare and hat strings make Drums skip
             // those layers.
             Drums(s, bpm, {"", "", "", "x.......x..x....", "..x...x...x.x...", 0.7f});
         }},
    };
    return pieces;
}
} // namespace

std::vector<std::string_view> MusicLoops::Names() {
    std::vector<std::string_view> names;
    for (const auto& p : Pieces())
        names.push_back(p.name);
    return names;
}

// Calling this twice with one name yields two separate clips, each with its own drawing function.
AudioClipPtr MusicLoops::Make(std::string_view name) {
    for (const auto& p : Pieces()) {
        if (p.name != name) continue;
        // Beats times seconds per beat: at 120 beats a minute, 32 * 60 / 120 = 16 seconds; at 100
        // it is 19.2.
        const float seconds = kBeats * 60.0f / p.bpm;
        // The sample count is fixed here, before any drawing. The function holds the table entry
        // by reference, which works because Pieces is static, and the length by value because the
        // local ends with this call.
        return std::make_shared<const AudioClip>(
            std::string(name), Synth::SampleCount(seconds, kFrequency), kFrequency, [&p, seconds] {
                // Given the same length as the sample count above, so both must come from the one
                // value of seconds. The seed is a constant, so no piece depends on the run.
                Synth s(seconds, kFrequency, true, 99u);
                p.draw(s, p.bpm);
                return s.Finish(0.8f, 0.17f);
            });
    }
    return nullptr;
}

} // namespace engine
