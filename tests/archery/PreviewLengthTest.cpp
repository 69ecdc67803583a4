/*
 * Checks the aiming preview length chosen from a bow, a character and a list of items. The rules
 * act as an ordered list in which the first match wins: certain bows, then the HawkEye item, then
 * the character. No match gives an empty optional, which is distinct from a length of zero.
 */
#include "archery/PreviewLength.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

TEST(PreviewLength, FirstMatchingRowOfBowItemAndCharacter) {
    const struct {
        BowType bow;
        CharacterType character;
        std::vector<ItemType> items;
        std::optional<float> length;
    } cases[] = {
        {BowType::Standard, CharacterType::Standard, {}, std::nullopt},
        {BowType::Bow1, CharacterType::Standard, {ItemType::Mithril}, std::nullopt},
        {BowType::Bow2, CharacterType::Standard, {}, std::nullopt},
        {BowType::Chukonu, CharacterType::Standard, {}, std::nullopt},
        {BowType::Templar, CharacterType::Standard, {}, std::nullopt},
        {BowType::Bow3, CharacterType::Standard, {}, 2.3f},
        {BowType::Bow3, CharacterType::Standard, {ItemType::HawkEye}, 2.3f},
        {BowType::Bow4, CharacterType::Templar, {ItemType::HawkEye}, 4.6f},
        {BowType::Bow5, CharacterType::Standard, {ItemType::HawkEye}, 6.9f},
        {BowType::SorcererBow, CharacterType::Standard, {}, 6.9f},
        {BowType::VelvaroBow, CharacterType::Janissary, {}, 6.9f},
        {BowType::Standard, CharacterType::Standard, {ItemType::None, ItemType::HawkEye}, 9.2f},
        {BowType::Chukonu, CharacterType::Bogatyr, {ItemType::HawkEye}, 9.2f},
        {BowType::Janissary, CharacterType::Janissary, {}, 5.75f},
        {BowType::Bogatyr, CharacterType::Bogatyr, {ItemType::Glue}, 5.75f},
        {BowType::Bow1, CharacterType::Templar, {}, 5.75f},
    };
    const PreviewLength battle;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.bow) << " / " << static_cast<int>(c.character));
        const auto length = battle.For(c.bow, c.character, c.items);
        // Must be an assertion: if only one side held a value, the comparison below would read an
        // empty optional.
        ASSERT_EQ(length.has_value(), c.length.has_value());
        if (length) {
            EXPECT_FLOAT_EQ(*length, *c.length);
        }
    }
}

TEST(PreviewLength, VariantWithoutItemsIgnoresHawkEye) {
    // Switches off the item rule alone; the bow and character rules still apply.
    const PreviewLength duel{.hawkEye = false};
    const std::vector<ItemType> hawkEye{ItemType::HawkEye};
    // The default variant gives 9.2 for this bow and character with HawkEye.
    EXPECT_EQ(duel.For(BowType::Standard, CharacterType::Standard, hawkEye), std::nullopt);
    // With the item rule skipped, the search goes on to the character and finds 5.75.
    EXPECT_FLOAT_EQ(*duel.For(BowType::Bow1, CharacterType::Bogatyr, hawkEye), 5.75f);
    EXPECT_FLOAT_EQ(*duel.For(BowType::Bow4, CharacterType::Standard, hawkEye), 4.6f);
}
