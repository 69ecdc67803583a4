#pragma once

#include <string>

// One entry of a language file: the text shown for a key.
struct TextKeyValue {
    std::string key;
    std::string value;
};
