/*
 * Blends colours and parses them from hex text. FromHex checks the length and the leading # first,
 * which is what lets Channel read two characters without a bounds check of its own.
 */
#include "platform/engine/Color.hpp"

#include "platform/engine/Mathf.hpp"

namespace engine {
namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// The channel written as two hex digits at text[at], over 255.
std::optional<float> Channel(std::string_view text, std::size_t at) {
    const auto high = HexDigit(text[at]);
    const auto low = HexDigit(text[at + 1]);
    if (!high || !low) return std::nullopt;
    // For example, "80" gives 8 * 16 + 0 = 128, so about 0.502, and "FF" gives exactly 1.
    return static_cast<float>(*high * 16 + *low) / 255.0f;
}

} // namespace

Color Color::Lerp(Color from, Color to, float t) {
    const float c = Mathf::Clamp01(t);
    return {from.r + (to.r - from.r) * c, from.g + (to.g - from.g) * c,
            from.b + (to.b - from.b) * c, from.a + (to.a - from.a) * c};
}

std::optional<Color> Color::FromHex(std::string_view text) {
    // The length is tested first, so front() is never called on empty text.
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') return std::nullopt;
    const auto red = Channel(text, 1);
    const auto green = Channel(text, 3);
    const auto blue = Channel(text, 5);
    const auto alpha = text.size() == 9 ? Channel(text, 7) : std::optional<float>{1.0f};
    if (!red || !green || !blue || !alpha) return std::nullopt;
    return Color{*red, *green, *blue, *alpha};
}

} // namespace engine
