#pragma once

#include <string>
#include <string_view>

namespace engine {

// Prepares Arabic text for a renderer that draws glyphs left to right as given: letters in
// their joined presentation forms (with the mandatory lam-alef ligatures), each line in
// right-to-left visual order, diacritics kept after their letters, and the digits 0-9
// written as Eastern Arabic digits (U+0660 to U+0669). Text is UTF-8; lines stay in order.
class ArabicShaper {
  public:
    static std::string Shape(std::string_view text);
};

} // namespace engine
