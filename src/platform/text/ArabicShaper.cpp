/*
 * Turns logical-order text into visual order with FriBidi, one line at a time, so that no
 * character moves across a line break. Each line is decoded to code points, given embedding
 * levels, joined and shaped, then reordered and encoded again. If FriBidi fails on the levels or
 * the reordering, the line comes back as it was given, with its original digits.
 */
#include "platform/text/ArabicShaper.hpp"

#include <fribidi.h>

#include <vector>

namespace engine {
namespace {
constexpr FriBidiChar kArabicZero = 0x0660;

std::string ShapeLine(std::string_view line) {
    if (line.empty()) return {};
    // UTF-8 decodes to at most one code point per byte, so the byte count is room enough.
    std::vector<FriBidiChar> text(line.size() + 1);
    const FriBidiStrIndex length = fribidi_charset_to_unicode(
        FRIBIDI_CHAR_SET_UTF8, line.data(), static_cast<FriBidiStrIndex>(line.size()), text.data());
    text.resize(static_cast<size_t>(length));
    // Done before the types are read, so that the bidi pass sees the Arabic digits; '7' becomes
    // U+0667.
    for (FriBidiChar& c : text)
        if (c >= '0' && c <= '9') c = kArabicZero + (c - '0');

    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    std::vector<FriBidiArabicProp> joining(text.size());
    fribidi_get_bidi_types(text.data(), length, types.data());
    fribidi_get_bracket_types(text.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                            levels.data()) == 0)
        return std::string(line);
    fribidi_get_joining_types(text.data(), length, joining.data());
    // Joining depends on neighbours in logical order, so it and the shaping come before the
    // reordering.
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    constexpr FriBidiFlags kFlags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(kFlags, levels.data(), length, joining.data(), text.data());
    if (fribidi_reorder_line(kFlags, types.data(), length, 0, direction, levels.data(), text.data(),
                             nullptr) == 0)
        return std::string(line);
    // A ligature leaves a filler where its second letter was.
    std::erase(text, static_cast<FriBidiChar>(FRIBIDI_CHAR_FILL));

    // A code point takes at most four bytes in UTF-8; the extra byte is for the terminator.
    std::string out(text.size() * 4 + 1, '\0');
    const FriBidiStrIndex bytes = fribidi_unicode_to_charset(
        FRIBIDI_CHAR_SET_UTF8, text.data(), static_cast<FriBidiStrIndex>(text.size()), out.data());
    out.resize(static_cast<size_t>(bytes));
    return out;
}
} // namespace

std::string ArabicShaper::Shape(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    size_t from = 0;
    while (true) {
        // Text ending in a newline gives one last empty line, so that newline is kept.
        const size_t end = text.find('\n', from);
        out += ShapeLine(text.substr(from, end == std::string_view::npos ? end : end - from));
        if (end == std::string_view::npos) break;
        out += '\n';
        from = end + 1;
    }
    return out;
}

} // namespace engine
