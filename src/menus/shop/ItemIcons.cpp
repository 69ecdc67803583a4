#include "menus/shop/ItemIcons.hpp"

#include "menus/shop/ShopInventory.hpp"

#include <array>
#include <string_view>

namespace {
constexpr std::array<std::string_view, kShopTabCount> kKindWords{
    "character", "bow", "helmet", "armor", "arrow", "shield", "item"};
// The member each tab button shows.
constexpr std::array<int, kShopTabCount> kTabPictures{1, 3, 4, 2, 1, 1, 4};
} // namespace

std::string ItemIcons::Of(ShopTab kind, int member) {
    const std::string_view name = ShopInventory::Name(kind, member);
    if (name.empty()) return {};
    // The perk items have one picture everywhere, the slots of the battle's overlay included.
    if (kind == ShopTab::Items) return "overlay/item_" + std::string(name);
    return "icons/" + std::string(kKindWords[static_cast<size_t>(kind)]) + "_" + std::string(name);
}

std::string ItemIcons::OfTab(ShopTab kind) {
    return Of(kind, kTabPictures[static_cast<size_t>(kind)]);
}
