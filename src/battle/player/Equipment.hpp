#pragma once

#include "core/ItemTypes.hpp"
#include "platform/render/Sprite.hpp"

#include <memory>
#include <vector>

// What the player wears and carries into the battle, from the inventory (the standard kinds
// without one).
class Equipment {
  public:
    static BowType Bow();
    static ArrowType Arrow();
    static CharacterType Character();
    static ShieldType ShieldKind();
    static HelmetType Helmet();
    static ArmorType Armor();
    static bool Has(ItemType item);
    // The Templar and the extra shield give two shield uses a wave.
    static bool TwoShieldUses();
    // The Janissary and the philosopher's stone heal the player over time.
    static bool Regenerates();

    // The look of a kind in a table by kind; none past the table's end.
    template <class E>
    static const std::shared_ptr<const engine::Sprite>&
    Look(const std::vector<std::shared_ptr<const engine::Sprite>>& table, E member) {
        static const std::shared_ptr<const engine::Sprite> none;
        const auto i = static_cast<size_t>(member);
        return i < table.size() ? table[i] : none;
    }
};
