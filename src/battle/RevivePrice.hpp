#pragma once

// What a revive costs after the player's death: 250 coins, doubled with each revive used in
// the battle, and whether the video revive is still offered.
class RevivePrice {
  public:
    static constexpr int kFirstPrice = 250;
    // The most revives after which a video revive is still offered.
    static constexpr int kVideoRevives = 1;

    // 250, 500, 1000, ... for 0, 1, 2, ... revives used; the largest int once it overflows.
    static int Coins(int revivesUsed);
    static bool VideoOffered(int revivesUsed) { return revivesUsed <= kVideoRevives; }
};
