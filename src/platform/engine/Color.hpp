#pragma once

#include <optional>
#include <string_view>

namespace engine {

// A linear RGBA colour, each channel nominally in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    // Channel-wise interpolation, alpha included; t is clamped to [0, 1].
    static Color Lerp(Color from, Color to, float t);
    // "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case; anything else is empty.
    static std::optional<Color> FromHex(std::string_view text);

    // Scales every channel, alpha included.
    friend constexpr Color operator*(Color c, float s) {
        return {c.r * s, c.g * s, c.b * s, c.a * s};
    }
    friend constexpr Color operator*(float s, Color c) { return c * s; }
    // Exact comparison of the channels.
    friend constexpr bool operator==(Color first, Color second) = default;
};

} // namespace engine
