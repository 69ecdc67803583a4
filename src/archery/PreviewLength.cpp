/*
 * Picks the preview's reach from the bow, the items and the character, in that order.
 */
#include "archery/PreviewLength.hpp"

#include <algorithm>

std::optional<float> PreviewLength::For(BowType bow, CharacterType character,
                                        std::span<const ItemType> items) const {
    // A listed bow returns at once, so Bow3 gives 2.3 even with HawkEye among the items.
    switch (bow) {
    case BowType::Bow3:
        return kUnit;
    case BowType::Bow4:
        return kUnit * 2.0f;
    case BowType::Bow5:
    case BowType::SorcererBow:
    case BowType::VelvaroBow:
        return kUnit * 3.0f;
    default:
        break;
    }
    if (hawkEye && std::ranges::find(items, ItemType::HawkEye) != items.end()) return kUnit * 4.0f;
    // Reached only when neither the bow nor an item has set a length.
    switch (character) {
    case CharacterType::Janissary:
    case CharacterType::Bogatyr:
    case CharacterType::Templar:
        return kUnit * 2.5f;
    default:
        return std::nullopt;
    }
}
