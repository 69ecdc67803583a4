/*
 * Mixes voices into one float buffer and scales the sum at the end. Add picks the Render
 * instantiation for the voice's waveform, and Render runs oscillator, filter, envelope and tremolo
 * sample by sample on top of what buffer_ already holds. Notes and Pattern turn text into start
 * times and pitches and call Add for each sounding event. Finish comes last, since it moves the
 * buffer out and a later Add finds nothing to draw into. Noise voices share one generator state,
 * so the order of the Add calls decides which random samples each gets.
 */
#include "platform/audio/Synth.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {
constexpr int kSineSize = 4096;
constexpr int kFilterUpdate = 16; // samples between filter coefficient updates

// One entry more than kSineSize, so that Sine can read t[i + 1] even at the last index, 4095.
const std::array<float, kSineSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i)
            t[static_cast<size_t>(i)] =
                static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineSize));
        return t;
    }();
    return table;
}

constexpr int kSineBits = 12; // log2(kSineSize)
constexpr int kFractionBits = 32 - kSineBits;

// A 32-bit phase as a fraction of a turn in [0, 1).
float ToUnit(std::uint32_t phase) {
    return static_cast<float>(phase) * (1.0f / 4294967296.0f);
}

// sin(2π·phase) of a 32-bit phase.
float Sine(std::uint32_t phase) {
    const auto& t = SineTable();
    // The top 12 bits pick the table entry and the low 20 bits blend towards the next one. Phase 1
    // << 30, a quarter turn, gives index 1024 and a sine of 1.
    const std::uint32_t i = phase >> kFractionBits;
    const float frac = static_cast<float>(phase & ((1u << kFractionBits) - 1)) *
                       (1.0f / static_cast<float>(1u << kFractionBits));
    return t[i] + (t[i + 1] - t[i]) * frac;
}

// Band-limited step correction for the saw and square edges.
float PolyBlep(float t, float dt) {
    // With t the phase and dt the phase step per sample, only the sample on either side of the
    // wrap is changed. The result runs from 0 up to 1 just before the wrap and from -1 back to 0
    // after it, so a saw, which subtracts it, passes through 0 instead of jumping from 1 to -1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Zavalishin's topology-preserving state-variable filter.
class StateVariableFilter {
  public:
    void Tune(double cutoff, double q, double fs) {
        // Stopping at 0.45 of the sample rate keeps the tangent away from its pole at one half; at
        // 48000 Hz the ceiling is 21600 Hz. The integrator states are left alone, so the cutoff
        // can move in the middle of a sound.
        const double g = std::tan(std::numbers::pi * std::clamp(cutoff, 10.0, fs * 0.45) / fs);
        k_ = static_cast<float>(1.0 / std::max(0.05, q));
        a1_ = static_cast<float>(1.0 / (1.0 + g * (g + k_)));
        a2_ = static_cast<float>(g) * a1_;
        a3_ = static_cast<float>(g) * a2_;
    }
    float Process(float in, Synth::Filter::Type type) {
        const float v3 = in - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        // Trapezoidal update of the two integrators: v1 and v2 are this sample's outputs, and the
        // states carry over to the next.
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        switch (type) {
        case Synth::Filter::Type::LowPass:
            return v2;
        case Synth::Filter::Type::BandPass:
            // The raw band output peaks at Q, so multiplying by k_, which is 1/Q, keeps the gain
            // at the centre at 1.
            return v1 * k_;
        case Synth::Filter::Type::HighPass:
            return in - k_ * v1 - v2;
        case Synth::Filter::Type::None:
            break;
        }
        return in;
    }

  private:
    float k_ = 1.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
    float ic1_ = 0.0f, ic2_ = 0.0f;
};
} // namespace

size_t Synth::SampleCount(float seconds, int frequency) {
    return static_cast<size_t>(std::max(0L, std::lround(seconds * static_cast<float>(frequency))));
}

// A zero seed becomes 1 because the xorshift in NextNoise would never leave a zero state.
Synth::Synth(float seconds, int frequency, bool loops, std::uint32_t seed)
    : buffer_(SampleCount(seconds, frequency)), frequency_(frequency), loops_(loops),
      noise_(seed ? seed : 1) {}

float Synth::NextNoise() {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return static_cast<float>(noise_) * (2.0f / 4294967295.0f) - 1.0f;
}

void Synth::Add(const Voice& v) {
    switch (v.wave) {
    case Wave::Sine:
        Render<Wave::Sine>(v);
        break;
    case Wave::Triangle:
        Render<Wave::Triangle>(v);
        break;
    case Wave::Square:
        Render<Wave::Square>(v);
        break;
    case Wave::Saw:
        Render<Wave::Saw>(v);
        break;
    case Wave::Noise:
        Render<Wave::Noise>(v);
        break;
    }
}

template <Synth::Wave W> void Synth::Render(const Voice& v) {
    const size_t n = buffer_.size();
    if (n == 0) return;
    const double fs = frequency_;
    // Counts the full envelope even where it runs past the buffer, so sweep speeds do not depend
    // on where the voice starts.
    const auto count = static_cast<size_t>(std::lround(v.envelope.length() * fs));
    const auto first = static_cast<size_t>(std::lround(std::max(0.0f, v.start) * fs));
    if (count == 0 || (!loops_ && first >= n)) return;

    // Phases are fractions of a turn in 32-bit fixed point, so they wrap by themselves.
    constexpr double kTurn = 4294967296.0;
    // 440 Hz at 44100 Hz is about 0.00998 of a turn per sample, or roughly 42.9 million units.
    double increment = v.pitch / fs * kTurn;
    // Multiplying by the count-th root on each sample brings the pitch to pitchEnd at the
    // envelope's end, in equal musical intervals: from 440 to 880 Hz the halfway point is about
    // 622 Hz.
    const double pitchStep =
        v.pitchEnd > 0.0f ? std::pow(v.pitchEnd / v.pitch, 1.0 / static_cast<double>(count)) : 1.0;
    // 1200 cents give a ratio of 2; the value 0 marks that there is no second oscillator.
    const double detune = v.detune != 0.0f ? std::pow(2.0, v.detune / 1200.0) : 0.0;
    double cutoff = v.filter.cutoff;
    const bool sweeps = v.filter.cutoffEnd > 0.0f && v.filter.cutoffEnd != v.filter.cutoff;
    // The exponent carries kFilterUpdate because the cutoff advances once per 16 samples, not on
    // each one.
    const double cutoffStep =
        sweeps ? std::pow(v.filter.cutoffEnd / v.filter.cutoff,
                          static_cast<double>(kFilterUpdate) / static_cast<double>(count))
               : 1.0;
    // At least one sample of attack, so that invAttack stays finite.
    const auto attack = static_cast<size_t>(std::max(1.0, std::round(v.envelope.attack * fs)));
    const size_t holdEnd = attack + static_cast<size_t>(std::round(v.envelope.hold * fs));
    // Per-sample factor that reaches 0.001, which is -60 dB, after the release's number of
    // samples.
    const auto decay =
        static_cast<float>(std::exp(std::log(0.001) / std::max(1.0, v.envelope.release * fs)));
    // Linear approximation of 2^(x/12) - 1, which spares a power per sample: one semitone gives
    // 0.0578 where the exact value is 0.0595.
    const auto vibrato = static_cast<float>(v.vibratoDepth * std::numbers::ln2 / 12.0);
    const auto vibratoStep = static_cast<std::uint32_t>(v.vibratoRate / fs * kTurn);
    const auto tremoloStep = static_cast<std::uint32_t>(v.tremoloRate / fs * kTurn);
    const bool filtered = v.filter.type != Filter::Type::None;
    const float pulseWidth = std::clamp(v.pulseWidth, 0.05f, 0.95f);

    auto oscillate = [&](std::uint32_t phase, float dt) -> float {
        if constexpr (W == Wave::Sine) {
            return Sine(phase);
        } else if constexpr (W == Wave::Triangle) {
            // Runs from 1 at phase 0 down to -1 at half a turn and back; having no jumps, it needs
            // no PolyBlep.
            return 4.0f * std::abs(ToUnit(phase) - 0.5f) - 1.0f;
        } else if constexpr (W == Wave::Square) {
            const float p = ToUnit(phase);
            // q is the phase counted from the falling edge, reaching 0 where p equals pulseWidth,
            // so that edge gets its own correction with the opposite sign. At a width of 0.25 the
            // mean is -0.5 and the levels become 1.5 and -0.5.
            float q = p + 1.0f - pulseWidth;
            if (q >= 1.0f) q -= 1.0f;
            // Less the pulse's mean, so that narrow pulses carry no offset.
            return (p < pulseWidth ? 1.0f : -1.0f) - (2.0f * pulseWidth - 1.0f) + PolyBlep(p, dt) -
                   PolyBlep(q, dt);
        } else if constexpr (W == Wave::Saw) {
            const float p = ToUnit(phase);
            return 2.0f * p - 1.0f - PolyBlep(p, dt);
        } else {
            return NextNoise();
        }
    };

    StateVariableFilter filter;
    // Needed before the first Process call, because the untuned coefficients are zero; without a
    // sweep this is the only tuning.
    if (filtered) filter.Tune(cutoff, v.filter.resonance, fs);
    // The second oscillator starts a quarter turn ahead, so the pair does not begin in step.
    std::uint32_t phase = 0, phase2 = 1u << 30, vibratoPhase = 0, tremoloPhase = 0;
    float level = 1.0f;
    const float invAttack = 1.0f / static_cast<float>(attack);
    for (size_t i = 0; i < count; ++i) {
        size_t at = first + i;
        if (at >= n) {
            if (!loops_) break;
            // A loop folds the tail onto the start, several times round if the voice is longer
            // than the buffer: with 1000 samples, position 1005 lands on 5.
            at %= n;
        }
        float env;
        if (i < attack) {
            env = static_cast<float>(i) * invAttack;
        } else if (i < holdEnd) {
            env = 1.0f;
        } else {
            level *= decay;
            env = level;
        }

        double step = increment;
        if (vibrato != 0.0f) {
            step *= 1.0f + vibrato * Sine(vibratoPhase);
            vibratoPhase += vibratoStep;
        }
        // Taken after vibrato, so the edge correction is as wide as the step really made.
        const auto dt = static_cast<float>(step / kTurn);
        float s = oscillate(phase, dt);
        phase += static_cast<std::uint32_t>(step);
        if (detune != 0.0) {
            // Halving the sum keeps the pair within the range of a single oscillator.
            s = 0.5f * (s + oscillate(phase2, static_cast<float>(dt * detune)));
            phase2 += static_cast<std::uint32_t>(step * detune);
        }
        increment *= pitchStep;

        if (filtered) {
            // At i = 0 this tunes to the starting cutoff again; the stepped value is first used at
            // sample 16.
            if (sweeps && i % kFilterUpdate == 0) {
                filter.Tune(cutoff, v.filter.resonance, fs);
                cutoff *= cutoffStep;
            }
            s = filter.Process(s, v.filter.type);
        }
        float amp = v.amplitude * env;
        if (v.tremoloDepth > 0.0f) {
            // Amplitude swings between 1 - depth and 1: a depth of 0.4 moves it between 0.6 and 1,
            // starting at 0.8.
            amp *= 1.0f - v.tremoloDepth * (0.5f + 0.5f * Sine(tremoloPhase));
            tremoloPhase += tremoloStep;
        }
        buffer_[at] += s * amp;
    }
}

float Synth::NoteFrequency(std::string_view name) {
    // Semitones above C, since octave numbers change at C and not at A.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw std::invalid_argument("bad note " + std::string(name));
    int semitone = kSemitones[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    int octave = 0;
    // The octave must use up the rest of the name, so "A#" and "A4x" both throw.
    const auto [end, ec] = std::from_chars(name.data() + at, name.data() + name.size(), octave);
    if (ec != std::errc{} || end != name.data() + name.size())
        throw std::invalid_argument("bad note " + std::string(name));
    // A4 gives 12 * 5 + 9 = 69, hence 440 Hz. A flat may step below its octave: Cb4 gives 59, the
    // same as B3.
    const int midi = 12 * (octave + 1) + semitone;
    return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

float Synth::Notes(std::string_view notes, float bpm, float startBeat, const Voice& instrument,
                   float gate, float pitchRatio) {
    const float secondsPerBeat = 60.0f / bpm;
    float beat = startBeat;
    size_t at = 0;
    while (at < notes.size()) {
        at = notes.find_first_not_of(' ', at);
        if (at == std::string_view::npos) break;
        const size_t end = std::min(notes.find(' ', at), notes.size());
        const std::string_view token = notes.substr(at, end - at);
        at = end;

        float beats = 1.0f;
        const size_t colon = token.find(':');
        const std::string_view pitches = token.substr(0, colon);
        if (colon != std::string_view::npos) {
            const auto [p, ec] =
                std::from_chars(token.data() + colon + 1, token.data() + token.size(), beats);
            if (ec != std::errc{} || p != token.data() + token.size())
                throw std::invalid_argument("bad note length " + std::string(token));
        }
        if (pitches != "r") {
            Voice v = instrument;
            v.start = beat * secondsPerBeat;
            // At 120 bpm one beat lasts 0.5 s, so a gate of 0.9 and an attack of 0.05 s leave a
            // hold of 0.4 s. The release comes on top and may ring into the next note.
            v.envelope.hold =
                std::max(0.0f, beats * secondsPerBeat * gate - instrument.envelope.attack);
            size_t from = 0;
            // With <= an empty piece still reaches NoteFrequency, so "C4+" or a token with no
            // pitch throws instead of passing silently.
            while (from <= pitches.size()) {
                const size_t plus = std::min(pitches.find('+', from), pitches.size());
                v.pitch = NoteFrequency(pitches.substr(from, plus - from)) * pitchRatio;
                // Keeps the instrument's sweep as a ratio: if it falls from 440 to 220 Hz, a note
                // at 880 Hz falls to 440 Hz.
                v.pitchEnd = instrument.pitchEnd > 0.0f
                                 ? v.pitch * instrument.pitchEnd / instrument.pitch
                                 : 0.0f;
                Add(v);
                from = plus + 1;
            }
        }
        // Rests advance the beat too, and the returned value can serve as startBeat for a
        // following phrase.
        beat += beats;
    }
    return beat;
}

void Synth::Pattern(std::string_view steps, char symbol, float stepBeats, float bpm,
                    float startBeat, const Voice& voice) {
    Voice v = voice;
    int step = 0;
    for (const char c : steps) {
        // Bars and spaces are layout and take no time; other characters count as a step, sounding
        // or not. In "x..x" with quarter-beat steps at 120 bpm, the second hit falls at 0.375 s.
        if (c == '|' || c == ' ') continue;
        if (c == symbol) {
            v.start = (startBeat + static_cast<float>(step) * stepBeats) * 60.0f / bpm;
            Add(v);
        }
        ++step;
    }
}

std::vector<float> Synth::Finish(float peak, float loudness) {
    float loudest = 0.0f;
    double energy = 0.0;
    for (const float s : buffer_) {
        loudest = std::max(loudest, std::abs(s));
        energy += static_cast<double>(s) * s;
    }
    // A silent or empty buffer is left as it is, which also avoids dividing by zero.
    if (loudest > 0.0f) {
        const auto rms =
            static_cast<float>(std::sqrt(energy / static_cast<double>(buffer_.size())));
        // With a loudest sample of 2.0 and an rms of 0.5, the defaults allow 0.425 and 0.4, so 0.4
        // is used.
        const float gain = std::min(peak / loudest, loudness / rms);
        for (float& s : buffer_)
            s *= gain;
    }
    if (!loops_) {
        // A short fade keeps a cut-off tail from clicking.
        const size_t fade = std::min(buffer_.size(), static_cast<size_t>(frequency_ / 200));
        // Works backwards from the last sample, which becomes 0; at 44100 Hz the fade covers 220
        // samples. Loops skip it, as a dip would be heard at each repeat.
        for (size_t i = 0; i < fade; ++i)
            buffer_[buffer_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return std::exchange(buffer_, {});
}

} // namespace engine
