#pragma once

#include "menus/shop/ShopPrices.hpp"

#include <string>

// The pictures of the equipment on the shop's and the profile's cards.
class ItemIcons {
  public:
    // The icon sprite of a member of the kind a tab sells ("" outside the kind).
    static std::string Of(ShopTab kind, int member);
    // The picture of the tab's button.
    static std::string OfTab(ShopTab kind);
};
