/*
 * Keeps the coin and diamond balances in SettingsStore and announces each write. The public
 * methods choose a key, and Add and TrySpend do the shared work. Both store the new balance before
 * firing Changed, so listeners that read it back see the new value.
 */
#include "core/Wallet.hpp"

#include "core/SettingsStore.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

void Add(std::string_view key, int amount) {
    // Summed in 64 bits, because an int sum could overflow before the clamp.
    const std::int64_t sum = std::int64_t{SettingsStore::GetInt(key, 0)} + amount;
    const std::int64_t clamped = std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max());
    SettingsStore::SetInt(key, static_cast<int>(clamped));
    Wallet::Changed().Invoke();
}

bool TrySpend(std::string_view key, int price) {
    // A negative price would otherwise raise the balance.
    if (price < 0) return false;
    const int balance = SettingsStore::GetInt(key, 0);
    if (balance < price) return false;
    SettingsStore::SetInt(key, balance - price);
    Wallet::Changed().Invoke();
    return true;
}

} // namespace

engine::Event<>& Wallet::Changed() {
    static engine::Event<> changed;
    return changed;
}

int Wallet::Coins() {
    return SettingsStore::GetInt(kCoinKey, 0);
}

int Wallet::Diamonds() {
    return SettingsStore::GetInt(kDiamondKey, 0);
}

void Wallet::AddCoins(int amount) {
    Add(kCoinKey, amount);
}

void Wallet::AddDiamonds(int amount) {
    Add(kDiamondKey, amount);
}

bool Wallet::TrySpendCoins(int price) {
    return TrySpend(kCoinKey, price);
}

bool Wallet::TrySpendDiamonds(int price) {
    return TrySpend(kDiamondKey, price);
}

int Wallet::DiamondPrice(int coinPrice) {
    // Dividing as float keeps the part that ceil rounds up: 250 gives 1, 251 gives 2, 0 gives 0.
    return static_cast<int>(std::ceil(static_cast<float>(coinPrice) / 250.0f));
}
