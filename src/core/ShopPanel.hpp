#pragma once

#include "platform/engine/Transform.hpp"

#include <functional>

// The shop shown over a paused battle. The folder that owns the shop registers how to fill
// the panel; the battle's overlay asks for it without knowing the shop.
class ShopPanel {
  public:
    // Fills panel with the shop and its close button; close is what that button and the back
    // key do.
    using Builder = std::function<void(engine::Transform& panel, std::function<void()> close)>;

    static void Register(Builder builder);
    // Leaves panel empty when no shop is registered.
    static void Build(engine::Transform& panel, std::function<void()> close);
};
