#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/render/Sprite.hpp"

#include <memory>

// The reward shown where an enemy fell: the coin pop over its "coinGainText" child (a text
// mesh with the children "coinImage" and "luckyShotText") and, for a diamond or 1000 coins
// and more, the lucky shot that flies an icon to the overlay's counter. The amount is paid
// through the battle controller. Shared by archers, flying creatures and the boss dragon.
class CoinReward {
  public:
    struct Look {
        std::shared_ptr<const engine::Sprite> diamondSprite;
        const engine::Template* luckyCoinPrefab = nullptr;
        const engine::Template* luckyDiamondPrefab = nullptr;
    };

    // The pop on go. The Coin_Magnet item doubles the amount; a lucky reward flies to the
    // counter after 1 s, a plain one is paid after 0.5 s.
    static engine::Routine CoinGainAnim(engine::GameObject& go, bool isDiamond, int earnedCoin,
                                        Look look);
    // An icon from startPos to the counter in 0.7 s, fading, then the payment.
    static engine::Routine LuckyShotAnim(bool isDiamond, engine::Vector3 startPos, int earnedCoin,
                                         Look look);
    // The world point under a counter of the overlay (z 0).
    static engine::Vector3 CounterWorldPoint(bool isDiamond);

    // The pop's lucky-shot colour for a diamond (#C2235D).
    static constexpr engine::Color kDiamondColor{0.7608f, 0.1373f, 0.3647f, 1.0f};
};
