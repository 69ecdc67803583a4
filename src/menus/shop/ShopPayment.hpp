#pragma once

// The debits of the shop and the profile. Each takes the amount when the balance covers it
// and returns true; otherwise it changes nothing and returns false.
class ShopPayment {
  public:
    // Also counts the coins as spent.
    static bool CoinRemove(int amount);
    // Also plays the diamond-spend sound.
    static bool DiamondRemove(int amount);
};
