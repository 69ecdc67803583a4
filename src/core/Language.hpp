#pragma once

#include "core/TextKeyValue.hpp"

#include <string>
#include <vector>

// The texts of one language file.
struct Language {
    std::string languageString;                 // the file's LANG attribute
    int languageID = 0;                         // the file's ID attribute
    std::vector<TextKeyValue> textKeyValueList; // in file order
};
