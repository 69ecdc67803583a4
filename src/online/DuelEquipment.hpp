#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the duel accepts from the other client: five equipment values, each a member of its
// kind (bow, helmet, armor, arrow, shield), and names of a bounded length.
class DuelEquipment {
  public:
    using Items = std::array<int, 5>;
    // The values when there are exactly five and each is inside its kind; nothing otherwise.
    static std::optional<Items> Validate(const std::vector<int>& items);
    // The longest prefix of at most maxBytes that ends between two characters.
    static std::string CapName(std::string_view name, std::size_t maxBytes);
};
