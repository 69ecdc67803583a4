/*
 * Answers what the player has equipped by asking the inventory controller afresh on each call, so
 * a change of equipment shows at once and nothing is cached here. Without a controller the kinds
 * fall back to Standard and Has reports false.
 */
#include "battle/player/Equipment.hpp"

#include "core/InventoryController.hpp"

#include <algorithm>

namespace {
const InventoryController* Inventory() {
    return InventoryController::instance();
}
} // namespace

BowType Equipment::Bow() {
    return Inventory() ? Inventory()->currentBow : BowType::Standard;
}

ArrowType Equipment::Arrow() {
    return Inventory() ? Inventory()->currentArrow : ArrowType::Standard;
}

CharacterType Equipment::Character() {
    return Inventory() ? Inventory()->currentCharacter : CharacterType::Standard;
}

ShieldType Equipment::ShieldKind() {
    return Inventory() ? Inventory()->currentShield : ShieldType::Standard;
}

HelmetType Equipment::Helmet() {
    return Inventory() ? Inventory()->currentHelmet : HelmetType::Standard;
}

ArmorType Equipment::Armor() {
    return Inventory() ? Inventory()->currentArmor : ArmorType::Standard;
}

// A linear search of the carried items; duplicates make no difference.
bool Equipment::Has(ItemType item) {
    const InventoryController* inv = Inventory();
    return inv && std::find(inv->currentItems.begin(), inv->currentItems.end(), item) !=
                      inv->currentItems.end();
}

// Either source is enough and the two don't add up: a Templar with the extra shield still just
// gets true.
bool Equipment::TwoShieldUses() {
    return Character() == CharacterType::Templar || Has(ItemType::ExtraShield);
}

bool Equipment::Regenerates() {
    return Character() == CharacterType::Janissary || Has(ItemType::PhilosopherStone);
}
