#pragma once

#include "core/WalletCounter.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

#include <functional>
#include <string>
#include <string_view>

// The pieces the shop and the profile share.
class ShopWidgets {
  public:
    // A wallet counter pinned to the top right at x; it redraws itself when the wallet changes.
    static void Counter(engine::Transform& parent, std::string name, std::string_view icon, float x,
                        WalletCounter::Balance balance);
    // The diamonds-for-coins popup (hidden): a shade with the panel, the child "Button" (its
    // child "Text" shows the diamond price) and "ButtonCross".
    static engine::GameObject& Diamonds4CoinsPopup(engine::Transform& parent,
                                                   const engine::Object& owner,
                                                   std::function<void()> yes,
                                                   std::function<void()> cross);
    // Shows the popup with its diamond price.
    static void OpenDiamonds4CoinsPopup(engine::GameObject* popup, int diamonds);
    // The title and the two wallet counters along the top.
    static void Heading(engine::Transform& canvas, std::string titleKey);
    // The heading and the home button.
    static void TopBar(engine::Transform& canvas, std::string titleKey, const engine::Object& owner,
                       std::function<void()> home);
    // A tab button in the shop's look: a picture of the kind over its label.
    static engine::Button& Tab(engine::Transform& parent, std::string name, std::string_view icon,
                               std::string labelKey, engine::Vector2 position, bool active);
};
