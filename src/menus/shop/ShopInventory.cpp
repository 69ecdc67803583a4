/*
 * Turns a run-time pair of tab and member number into typed calls on InventoryController. ForKind
 * maps the tab to an enumeration, a generic lambda casts the number to that type, and overload
 * resolution picks the matching helper, field or setter. A new item kind therefore needs a case in
 * ForKind and an overload in each helper group that its operations use. No state is held here, and
 * member numbers are cast without a range check.
 */
#include "menus/shop/ShopInventory.hpp"

#include "core/InventoryController.hpp"
#include "core/ItemTypes.hpp"

#include <algorithm>
#include <type_traits>

namespace {

// Calls visit with a value of the enumeration of kind.
template <class Visit> auto ForKind(ShopTab kind, Visit&& visit) {
    // The value passed to visit serves only as a type tag. Each return must deduce the same type,
    // so visit has to return one type for all kinds.
    switch (kind) {
    case ShopTab::Characters:
        return visit(CharacterType{});
    case ShopTab::Bows:
        return visit(BowType{});
    case ShopTab::Helmets:
        return visit(HelmetType{});
    case ShopTab::Armors:
        return visit(ArmorType{});
    case ShopTab::Arrows:
        return visit(ArrowType{});
    case ShopTab::Shields:
        return visit(ShieldType{});
    // Items leave the switch for the final return, which gives the function a result on every
    // path; a tab value outside the enumeration is thus handled as Items too.
    case ShopTab::Items:
        break;
    }
    return visit(ItemType{});
}

// In this group the unnamed second parameter only selects the overload. ItemType has none, because
// several items can be worn at once and IsWorn searches them instead.
CharacterType Current(const InventoryController& i, CharacterType) {
    return i.currentCharacter;
}
BowType Current(const InventoryController& i, BowType) {
    return i.currentBow;
}
HelmetType Current(const InventoryController& i, HelmetType) {
    return i.currentHelmet;
}
ArmorType Current(const InventoryController& i, ArmorType) {
    return i.currentArmor;
}
ArrowType Current(const InventoryController& i, ArrowType) {
    return i.currentArrow;
}
ShieldType Current(const InventoryController& i, ShieldType) {
    return i.currentShield;
}

// Here the second argument is the real member, not just a tag.
void Bought(InventoryController& i, CharacterType m) {
    i.CharacterBought(m);
}
void Bought(InventoryController& i, BowType m) {
    i.BowBought(m);
}
void Bought(InventoryController& i, HelmetType m) {
    i.HelmetBought(m);
}
void Bought(InventoryController& i, ArmorType m) {
    i.ArmorBought(m);
}
void Bought(InventoryController& i, ArrowType m) {
    i.ArrowBought(m);
}
void Bought(InventoryController& i, ShieldType m) {
    i.ShieldBought(m);
}
void Bought(InventoryController& i, ItemType m) {
    i.ItemBought(m);
}

bool Wear(InventoryController& i, CharacterType m) {
    return i.SetCurrentCharacter(m);
}
bool Wear(InventoryController& i, BowType m) {
    return i.SetCurrentBow(m);
}
bool Wear(InventoryController& i, HelmetType m) {
    return i.SetCurrentHelmet(m);
}
bool Wear(InventoryController& i, ArmorType m) {
    return i.SetCurrentArmor(m);
}
bool Wear(InventoryController& i, ArrowType m) {
    return i.SetCurrentArrow(m);
}
bool Wear(InventoryController& i, ShieldType m) {
    return i.SetCurrentShield(m);
}
bool Wear(InventoryController& i, ItemType m) {
    return i.SetCurrentItem(m);
}

// Returns a reference so that Try can assign through it; the tag's value is ignored.
CharacterType& TryField(InventoryController& i, CharacterType) {
    return i.tryCharacter;
}
BowType& TryField(InventoryController& i, BowType) {
    return i.tryBow;
}
HelmetType& TryField(InventoryController& i, HelmetType) {
    return i.tryHelmet;
}
ArmorType& TryField(InventoryController& i, ArmorType) {
    return i.tryArmor;
}
ArrowType& TryField(InventoryController& i, ArrowType) {
    return i.tryArrow;
}
ShieldType& TryField(InventoryController& i, ShieldType) {
    return i.tryShield;
}
ItemType& TryField(InventoryController& i, ItemType) {
    return i.tryItem;
}

} // namespace

bool ShopInventory::Owns(const InventoryController& inventory, ShopTab kind, int member) {
    return ForKind(kind,
                   [&](auto type) { return inventory.Owns(static_cast<decltype(type)>(member)); });
}

bool ShopInventory::IsWorn(const InventoryController& inventory, ShopTab kind, int member) {
    return ForKind(kind, [&](auto type) {
        using E = decltype(type);
        // The choice must be made at compile time: a plain if would still compile the Current call
        // for ItemType, which has no overload.
        if constexpr (std::is_same_v<E, ItemType>) {
            const auto& worn = inventory.currentItems;
            // Member 0 counts as not worn even if a slot in currentItems holds that value.
            return member != 0 &&
                   std::find(worn.begin(), worn.end(), static_cast<ItemType>(member)) != worn.end();
        } else {
            return static_cast<int>(Current(inventory, type)) == member;
        }
    });
}

void ShopInventory::Grant(InventoryController& inventory, ShopTab kind, int member) {
    // No price is checked or debited here; payment is a separate step in ShopPayment.
    ForKind(kind, [&](auto type) { Bought(inventory, static_cast<decltype(type)>(member)); });
}

bool ShopInventory::Equip(InventoryController& inventory, ShopTab kind, int member) {
    return ForKind(kind,
                   [&](auto type) { return Wear(inventory, static_cast<decltype(type)>(member)); });
}

void ShopInventory::Try(InventoryController& inventory, ShopTab kind, int member) {
    // The reset comes before the assignment, which it would otherwise wipe out. Trying helmet 2
    // after bow 3 leaves tryBow at Standard and tryHelmet at 2, so one piece is tried at a time.
    inventory.tryCharacter = CharacterType::Standard;
    inventory.tryArrow = ArrowType::Standard;
    inventory.tryBow = BowType::Standard;
    inventory.tryHelmet = HelmetType::Standard;
    inventory.tryArmor = ArmorType::Standard;
    inventory.tryShield = ShieldType::Standard;
    inventory.tryItem = ItemType::None;
    ForKind(kind,
            [&](auto type) { TryField(inventory, type) = static_cast<decltype(type)>(member); });
}

std::string_view ShopInventory::Name(ShopTab kind, int member) {
    // ItemIcons relies on an empty name to return no icon.
    return ForKind(kind, [&](auto type) { return ItemName(static_cast<decltype(type)>(member)); });
}
