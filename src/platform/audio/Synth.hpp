#pragma once

#include "platform/audio/AudioClip.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Draws sounds into a mono buffer: oscillators and noise with pitch sweeps, envelopes,
// filters, vibrato and tremolo, and notes written as text for melodies and drum patterns.
// Times are in seconds, pitches in Hz, amplitudes linear.
class Synth {
  public:
    enum class Wave { Sine, Triangle, Square, Saw, Noise };

    // Linear rise over `attack`, full level for `hold`, then an exponential fall that is at
    // -60 dB after `release`.
    struct Envelope {
        float attack = 0.002f;
        float hold = 0.0f;
        float release = 0.2f;
        float length() const { return attack + hold + release; }
    };

    // A state-variable filter; the cutoff sweeps exponentially to cutoffEnd (0: no sweep).
    struct Filter {
        enum class Type { None, LowPass, BandPass, HighPass };
        Type type = Type::None;
        float cutoff = 1000.0f;
        float cutoffEnd = 0.0f;
        float resonance = 0.7f; // Q
    };

    // One sounding voice: its waveform swept from pitch to pitchEnd (0: no sweep) over its
    // envelope's length.
    struct Voice {
        Wave wave = Wave::Sine;
        float start = 0.0f;
        float pitch = 440.0f;
        float pitchEnd = 0.0f;
        float amplitude = 0.5f;
        Envelope envelope;
        Filter filter;
        float vibratoRate = 0.0f;
        float vibratoDepth = 0.0f; // semitones
        float tremoloRate = 0.0f;
        float tremoloDepth = 0.0f; // 0..1
        float pulseWidth = 0.5f;   // Square only
        float detune = 0.0f;       // cents of a second, detuned oscillator; 0: none
    };

    // A buffer of the given length. With `loops`, sound running past the end continues at
    // the start, so the clip repeats seamlessly.
    explicit Synth(float seconds, int frequency = AudioClip::kDefaultFrequency, bool loops = false,
                   std::uint32_t seed = 1);

    void Add(const Voice& voice);

    // Notes as text, one token per note: "C5", "F#4:0.5" (pitch : length in beats, default
    // 1), chords "C4+E4+G4:4", rests "r:2". The instrument's envelope attack and release are
    // kept; its hold follows `gate` of each note's length, and every pitch is multiplied by
    // pitchRatio (for overtones). Returns the beat after the last note.
    float Notes(std::string_view notes, float bpm, float startBeat, const Voice& instrument,
                float gate = 0.9f, float pitchRatio = 1.0f);
    // One voice at every step of a pattern marked with `symbol` ("x...x...").
    void Pattern(std::string_view steps, char symbol, float stepBeats, float bpm, float startBeat,
                 const Voice& voice);

    // Frequency of a note name such as "A4" (440 Hz), "C#5", "Bb3".
    static float NoteFrequency(std::string_view name);

    // The number of samples a buffer of that length holds.
    static size_t SampleCount(float seconds, int frequency);
    // The finished samples, scaled so that the loudest is `peak` or, for dense sounds, so that
    // the root mean square is `loudness` (whichever is quieter); the buffer is left empty.
    std::vector<float> Finish(float peak = 0.85f, float loudness = 0.2f);

  private:
    template <Wave W> void Render(const Voice& voice);
    float NextNoise();

    std::vector<float> buffer_;
    int frequency_;
    bool loops_;
    std::uint32_t noise_;
};

} // namespace engine
