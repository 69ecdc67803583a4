#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace engine {

// Scalar helpers. Angles are in radians for the trigonometric functions and in degrees for
// DeltaAngle; Deg2Rad and Rad2Deg convert.
struct Mathf {
    Mathf() = delete;

    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive float (a denormal).
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    // The integer overloads only take part when every argument is an integer, so mixed calls
    // such as Clamp(x, 0, 1) with a float x pick the float overload.
    template <std::integral T> static constexpr T Abs(T v) { return v < 0 ? -v : v; }

    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    template <std::integral T> static constexpr T Min(T a, T b) { return a < b ? a : b; }
    template <std::integral T> static constexpr T Max(T a, T b) { return a > b ? a : b; }

    static constexpr float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    template <std::integral T> static constexpr T Clamp(T value, T min, T max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    // t is clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Steps current toward target by at most maxDelta, never past it.
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    // Equal within a relative tolerance of 1e-6 (and a tiny absolute one near zero).
    static constexpr bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Nearest integer; an exact half goes to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static float Round(float f) {
        const double value = f;
        const double below = std::floor(value);
        const double fraction = value - below;
        if (fraction < 0.5) return static_cast<float>(below);
        if (fraction > 0.5) return static_cast<float>(below + 1.0);
        return static_cast<float>(std::fmod(below, 2.0) == 0.0 ? below : below + 1.0);
    }
    static int FloorToInt(float f) { return static_cast<int>(Floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(Ceil(f)); }
    static int RoundToInt(float f) { return static_cast<int>(Round(f)); }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float f) { return std::exp(f); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // Wraps t into [0, length].
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Runs t up to length and back down, over and over.
    static float PingPong(float t, float length) {
        const float wrapped = Repeat(t, length * 2.0f);
        return length - Abs(wrapped - length);
    }
    // The shortest signed difference from current to target, in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // Hermite ease between from and to; t is clamped to [0, 1].
    static constexpr float SmoothStep(float from, float to, float t) {
        const float c = Clamp01(t);
        const float eased = -2.0f * c * c * c + 3.0f * c * c;
        return to * eased + from * (1.0f - eased);
    }
};

} // namespace engine
