#include "menus/shop/ShopPrices.hpp"

#include <array>

namespace {

constexpr ShopPrice C(int amount) {
    return {amount, Currency::Coins};
}
constexpr ShopPrice D(int amount) {
    return {amount, Currency::Diamonds};
}

// Janissary, Bogatyr, Templar.
constexpr std::array kCharacters{D(1000), D(1000), C(500000)};
// Bow1 to Bow5, SorcererBow, VelvaroBow, Chukonu (lent for two hours).
constexpr std::array kBows{C(1000),   C(3000),   C(10000),  C(50000),
                           C(100000), C(150000), C(200000), D(40)};
// Helmet1 to Helmet5, SorcererHat, VelvaroWig, TopHat, Sombrero, GreenHat, FootballHelmet.
constexpr std::array kHelmets{C(1000),   C(3000),   C(10000),  C(25000),  C(50000), C(75000),
                              C(150000), C(200000), C(100000), C(125000), C(100000)};
// Armor1 to Armor5, SorcererArmor, VelvaroArmor.
constexpr std::array kArmors{C(1000), C(3000), C(10000), C(50000), C(100000), C(150000), C(200000)};
// Flamed, Strong.
constexpr std::array kArrows{C(150000), C(250000)};
// Long, Permeable.
constexpr std::array kShields{C(150000), C(250000)};
// PhilosopherStone, Yorick_Skull, Coin_Magnet, FourLeafClover, HawkEye, BlackArrow,
// TanningOil, RedHerring, Mithril, ExtraShield, MedicinalHerbs, Glue.
constexpr std::array kItems{D(1200),   C(700000), D(450), C(800000), D(800),    C(1000000),
                            C(500000), D(99),     D(500), D(800),    C(700000), D(400)};

} // namespace

std::span<const ShopPrice> ShopPrices::Tab(ShopTab tab) {
    switch (tab) {
    case ShopTab::Characters:
        return kCharacters;
    case ShopTab::Bows:
        return kBows;
    case ShopTab::Helmets:
        return kHelmets;
    case ShopTab::Armors:
        return kArmors;
    case ShopTab::Arrows:
        return kArrows;
    case ShopTab::Shields:
        return kShields;
    case ShopTab::Items:
        return kItems;
    }
    return {};
}

std::optional<ShopPrice> ShopPrices::Of(ShopTab tab, int member) {
    const std::span<const ShopPrice> prices = Tab(tab);
    if (member < 1 || member > static_cast<int>(prices.size())) return std::nullopt;
    return prices[static_cast<size_t>(member - 1)];
}
