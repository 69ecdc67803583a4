#pragma once

#include <optional>
#include <span>

// The shop's tabs, numbered as the inventory's return tab numbers them; each sells one item
// kind.
enum class ShopTab : int { Characters, Bows, Helmets, Armors, Arrows, Shields, Items };
inline constexpr int kShopTabCount = 7;

enum class Currency { Coins, Diamonds };

struct ShopPrice {
    int amount;
    Currency currency;
};

// The fixed price list. In every tab, entry i is the price of member value i + 1 of the
// tab's kind (member 0, the starting item, is never sold).
class ShopPrices {
  public:
    static std::span<const ShopPrice> Tab(ShopTab tab);
    // The members on sale in tab.
    static int Count(ShopTab tab) { return static_cast<int>(Tab(tab).size()); }
    // nullopt for a member that is not on sale.
    static std::optional<ShopPrice> Of(ShopTab tab, int member);
};
