#pragma once

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Vector3.hpp"

// The hidden "coinGainText" child of a figure that pays coins when it falls (an archer, a flying
// creature, the boss dragon), with its "coinImage" and "luckyShotText" children.
class CoinPopParts {
  public:
    static void Add(engine::GameObject& root, engine::Vector3 local, float size = 0.36f);
};
