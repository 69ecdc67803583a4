#pragma once

#include "platform/engine/Event.hpp"

#include <string_view>

// The two balances, kept as the stored integers "CoinCount" and "DiamondCount" (default 0).
// Every call reads or writes the store at once; nothing is cached. Every change of a balance
// fires Changed, which the counters on screen observe.
class Wallet {
  public:
    static constexpr std::string_view kCoinKey = "CoinCount";
    static constexpr std::string_view kDiamondKey = "DiamondCount";

    static engine::Event<>& Changed();

    static int Coins();
    static int Diamonds();
    // Adds amount (which may be negative), saturating at the limits of int.
    static void AddCoins(int amount);
    static void AddDiamonds(int amount);
    // Takes price from the balance when it covers it; otherwise (or for a negative price)
    // changes nothing and returns false.
    static bool TrySpendCoins(int price);
    static bool TrySpendDiamonds(int price);
    // The diamonds that stand in for a price in coins: one per 250 coins or part of 250.
    static int DiamondPrice(int coinPrice);
};
