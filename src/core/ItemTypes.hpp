/*
 * Defines the item kinds and the lookups that name, count and list their members. Each kind has
 * its own name table in ItemNames, and ItemCount, ItemName and AllItems all work from it, so one
 * template serves every kind. The inventory stores worn equipment by number and ownership by name,
 * so both a member's position and its name must stay the same between runs.
 */
#pragma once

#include <array>
#include <string_view>
#include <vector>

// Item kinds. A member's value is its position; its name is its ownership key in the stored
// settings (members of different kinds with one name share one key).
enum class CharacterType : int { Standard, Janissary, Bogatyr, Templar };
enum class ArrowType : int { Standard, Flamed, Strong };
// A new bow belongs at the end: placed before Chukonu, it would make a stored 8 mean another bow.
enum class BowType : int {
    Standard,
    Bow1,
    Bow2,
    Bow3,
    Bow4,
    Bow5,
    SorcererBow,
    VelvaroBow,
    Chukonu,
    Janissary,
    Bogatyr,
    Templar
};
enum class HelmetType : int {
    Standard,
    Helmet1,
    Helmet2,
    Helmet3,
    Helmet4,
    Helmet5,
    SorcererHat,
    VelvaroWig,
    TopHat,
    Sombrero,
    GreenHat,
    FootballHelmet,
    Janissary,
    Bogatyr,
    Templar
};
enum class ArmorType : int {
    Standard,
    Armor1,
    Armor2,
    Armor3,
    Armor4,
    Armor5,
    SorcererArmor,
    VelvaroArmor,
    Janissary,
    Bogatyr,
    Templar
};
enum class ShieldType : int { Standard, Long, Permeable };
enum class ItemType : int {
    // As the first member, None is also what an out-of-range stored slot reads as.
    None,
    PhilosopherStone,
    Yorick_Skull,
    Coin_Magnet,
    FourLeafClover,
    HawkEye,
    BlackArrow,
    TanningOil,
    RedHerring,
    Mithril,
    ExtraShield,
    MedicinalHerbs,
    Glue
};

// Names by value, and the number of members, of each kind.
template <class E> struct ItemNames;
template <> struct ItemNames<CharacterType> {
    static constexpr std::array<std::string_view, 4> names{"Standard", "Janissary", "Bogatyr",
                                                           "Templar"};
};
template <> struct ItemNames<ArrowType> {
    static constexpr std::array<std::string_view, 3> names{"Standard", "Flamed", "Strong"};
};
template <> struct ItemNames<BowType> {
    // Order and length must follow the enum: a swapped pair would swap the two bows' ownership
    // keys, and a missing name would leave an empty one at the end.
    static constexpr std::array<std::string_view, 12> names{
        "Standard",    "Bow1",       "Bow2",    "Bow3",      "Bow4",    "Bow5",
        "SorcererBow", "VelvaroBow", "Chukonu", "Janissary", "Bogatyr", "Templar"};
};
template <> struct ItemNames<HelmetType> {
    static constexpr std::array<std::string_view, 15> names{
        "Standard", "Helmet1",        "Helmet2",    "Helmet3", "Helmet4",
        "Helmet5",  "SorcererHat",    "VelvaroWig", "TopHat",  "Sombrero",
        "GreenHat", "FootballHelmet", "Janissary",  "Bogatyr", "Templar"};
};
template <> struct ItemNames<ArmorType> {
    static constexpr std::array<std::string_view, 11> names{
        "Standard",      "Armor1",       "Armor2",    "Armor3",  "Armor4", "Armor5",
        "SorcererArmor", "VelvaroArmor", "Janissary", "Bogatyr", "Templar"};
};
template <> struct ItemNames<ShieldType> {
    static constexpr std::array<std::string_view, 3> names{"Standard", "Long", "Permeable"};
};
template <> struct ItemNames<ItemType> {
    static constexpr std::array<std::string_view, 13> names{
        "None",        "PhilosopherStone", "Yorick_Skull", "Coin_Magnet", "FourLeafClover",
        "HawkEye",     "BlackArrow",       "TanningOil",   "RedHerring",  "Mithril",
        "ExtraShield", "MedicinalHerbs",   "Glue"};
};

// Taken from the name table, so a member added to the enum alone is neither listed by AllItems nor
// accepted when its stored number is read back.
template <class E> constexpr int ItemCount() {
    return static_cast<int>(ItemNames<E>::names.size());
}

// The member's name (its ownership key); "" for a value outside the kind.
template <class E> constexpr std::string_view ItemName(E member) {
    const auto i = static_cast<int>(member);
    // The test keeps the index inside the table: for bows 11 gives Templar, while 12 and -1 give
    // the empty name.
    return i >= 0 && i < ItemCount<E>() ? ItemNames<E>::names[static_cast<size_t>(i)] : "";
}

// Every member in value order.
template <class E> std::vector<E> AllItems() {
    std::vector<E> all;
    for (int i = 0; i < ItemCount<E>(); ++i)
        all.push_back(static_cast<E>(i));
    return all;
}

// The bow, armour and helmet a character wears.
struct CharacterSet {
    // The field order matches the rows of kCharacterSets.
    BowType bow;
    ArmorType armor;
    HelmetType helmet;
};
CharacterSet CharacterSetOf(CharacterType character);
