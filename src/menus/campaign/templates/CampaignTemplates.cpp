/*
 * Registers two builders with the engine's resources, one for each state of the reward chest, and
 * each fills the empty root object it is given. Both start from the same Face, so the opened chest
 * has the size and anchoring of the closed one and can take its place exactly. Register has to run
 * before either name is loaded.
 */
#include "menus/campaign/templates/CampaignTemplates.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Template.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/DefaultControls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

#include <string>

using UI = engine::DefaultControls;

namespace {

constexpr float kRewardIcon = 40.0f; // grows six times when the chest opens

engine::Image& Face(engine::GameObject& root, std::string name, std::string_view sprite) {
    root.name = std::move(name);
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {CampaignTemplates::kChestSize, CampaignTemplates::kChestSize};
    // Both anchors in one point keep the size fixed, whatever the parent's size.
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    auto& image = root.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.preserveAspect = true;
    return image;
}

void RewardImage(engine::GameObject& chest, std::string name, std::string_view icon) {
    engine::Image& image = UI::CreatePicture(chest.transform(), std::move(name), icon,
                                             {0.0f, 30.0f}, {kRewardIcon, kRewardIcon});
    // The amount is a child of the icon and grows with it, so its size is chosen small: at six
    // times, 14 looks like 84.
    engine::Text& amount = UI::CreateText(image.transform(), "Text", "", 14);
    UI::Rect(amount.gameObject()).Place({0.5f, 0.0f}, {0.0f, -8.0f}, {60.0f, 18.0f});
    amount.outlineWidth = 1.0f;
    amount.outlineColor = engine::Color{0.2f, 0.09f, 0.05f, 0.85f};
}

} // namespace

void CampaignTemplates::Register() {
    engine::Resources::Register(std::string(kClosedChest), [](engine::GameObject& root) {
        engine::Image& face = Face(root, "closedChest", "campaign/chest_closed");
        auto& button = root.AddComponent<engine::Button>();
        button.targetGraphic = &face;
    });
    engine::Resources::Register(std::string(kOpenedChest), [](engine::GameObject& root) {
        // Unlike the closed chest, whose button needs the touches, the opened one lets them
        // through.
        Face(root, "openedChest", "campaign/chest_open").raycastTarget = false;
        RewardImage(root, "DiamondImage", "menu/icon_diamond");
        RewardImage(root, "CoinImage", "menu/icon_coin");
    });
}
