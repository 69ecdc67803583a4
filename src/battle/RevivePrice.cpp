/*
 * Doubles the price in a long long and caps it at the largest int, with 32 bits from 24 revives
 * on.
 */
#include "battle/RevivePrice.hpp"

#include <limits>

int RevivePrice::Coins(int revivesUsed) {
    long long price = kFirstPrice;
    for (int i = 0; i < revivesUsed; ++i) {
        price *= 2;
        if (price > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    }
    return static_cast<int>(price);
}
