#pragma once

#include "menus/shop/ShopPrices.hpp"

#include <string_view>

class InventoryController;

// The inventory seen by item kind: what the shop and the profile ask of it for a member value
// of the kind a tab sells.
class ShopInventory {
  public:
    static bool Owns(const InventoryController& inventory, ShopTab kind, int member);
    // Worn now: the kind's current member; for items, among the worn items.
    static bool IsWorn(const InventoryController& inventory, ShopTab kind, int member);
    // The kind's buying operation: takes ownership and wears the member.
    static void Grant(InventoryController& inventory, ShopTab kind, int member);
    // The kind's setter: wears an owned member; false when it is not owned.
    static bool Equip(InventoryController& inventory, ShopTab kind, int member);
    // Clears every try field, then tries the member on.
    static void Try(InventoryController& inventory, ShopTab kind, int member);
    // The member's name, its ownership key ("" outside the kind).
    static std::string_view Name(ShopTab kind, int member);
};
