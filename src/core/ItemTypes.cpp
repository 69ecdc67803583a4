/*
 * Looks up a character's set by value in a fixed table.
 */
#include "core/ItemTypes.hpp"

namespace {
// By character value.
constexpr std::array<CharacterSet, 4> kCharacterSets{{
    {BowType::Standard, ArmorType::Standard, HelmetType::Standard},
    {BowType::Janissary, ArmorType::Janissary, HelmetType::Janissary},
    {BowType::Bogatyr, ArmorType::Bogatyr, HelmetType::Bogatyr},
    {BowType::Templar, ArmorType::Templar, HelmetType::Templar},
}};
} // namespace

// Templar, value 3, gives the last row; a negative value turns into a huge index and falls back to
// the Standard set.
CharacterSet CharacterSetOf(CharacterType character) {
    const auto i = static_cast<size_t>(character);
    return i < kCharacterSets.size() ? kCharacterSets[i] : kCharacterSets[0];
}
