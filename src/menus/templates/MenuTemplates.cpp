/*
 * Registers the coin and diamond icons that fly across the menu as templates, both built by one
 * helper that differs only in name and sprite.
 */
#include "menus/templates/MenuTemplates.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Template.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

#include <string>

namespace {
void FlyingIcon(engine::GameObject& root, std::string name, std::string_view sprite) {
    root.name = std::move(name);
    root.AddComponent<engine::RectTransform>().sizeDelta = {MenuTemplates::kIconSize,
                                                            MenuTemplates::kIconSize};
    auto& image = root.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.preserveAspect = true;
    // The icon takes no pointer hits, so it does not block a button it passes over.
    image.raycastTarget = false;
}
} // namespace

void MenuTemplates::Register() {
    // The resource name is the key for creating the icon, while the shorter name goes on the
    // object.
    engine::Resources::Register("Menu/coinFly", [](engine::GameObject& root) {
        FlyingIcon(root, "coinFly", "menu/icon_coin");
    });
    engine::Resources::Register("Menu/diamondFly", [](engine::GameObject& root) {
        FlyingIcon(root, "diamondFly", "menu/icon_diamond");
    });
}
