/*
 * Checks an equipment list against the sizes of the item name tables and shortens names without
 * splitting a UTF-8 character.
 */
#include "online/DuelEquipment.hpp"

#include "core/ItemTypes.hpp"

std::optional<DuelEquipment::Items> DuelEquipment::Validate(const std::vector<int>& items) {
    constexpr std::array<std::size_t, 5> kinds = {
        ItemNames<BowType>::names.size(), ItemNames<HelmetType>::names.size(),
        ItemNames<ArmorType>::names.size(), ItemNames<ArrowType>::names.size(),
        ItemNames<ShieldType>::names.size()};
    if (items.size() != kinds.size()) return std::nullopt;
    Items out{};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (items[i] < 0 || static_cast<std::size_t>(items[i]) >= kinds[i]) return std::nullopt;
        out[i] = items[i];
    }
    return out;
}

std::string DuelEquipment::CapName(std::string_view name, std::size_t maxBytes) {
    if (name.size() <= maxBytes) return std::string(name);
    std::size_t n = maxBytes;
    // Bytes of the form 10xxxxxx continue a character. Cutting "aé" (61 C3 A9) to 2 bytes finds A9
    // at the cut, steps back to C3 and keeps "a".
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80)
        --n;
    return std::string(name.substr(0, n));
}
