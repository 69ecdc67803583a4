#pragma once

#include <string>
#include <string_view>

namespace engine {
class Text;
}

// The duel's texts in the current language, and its font on a label.
class DuelTexts {
  public:
    // The text of the key; the key itself when no texts are loaded.
    static std::string Get(std::string_view key);
    static void UseFont(engine::Text* text);
};
