/*
 * Registers builders for the gifts and the floating coin amount. A common step gives each gift its
 * tag, countdown label, picture and body; the single builders then add a trigger shaped to the
 * picture, and the helmet also a script of its own. The coin amount is only a text and shares none
 * of this.
 */
#include "battle/templates/GiftTemplates.hpp"

#include "archery/FigureParts.hpp"
#include "archery/FigureRig.hpp"
#include "archery/HelmetScript.hpp"
#include "battle/player/PotionTimer.hpp"
#include "battle/templates/BattleLayout.hpp"
#include "platform/engine/Template.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"

#include <string_view>

using engine::GameObject;

namespace {

// The label counts down above the gift.
void Timer(GameObject& gift, float height) {
    // The label and its timer sit on the same child object, and the timer keeps a pointer to the
    // label, so neither should be moved or removed alone.
    engine::TextMesh& label =
        FigureParts::Label(gift, "timer", "5:00", {0.0f, height, 0.0f}, 0.26f,
                           {1.0f, 1.0f, 1.0f, 1.0f}, BattleLayout::kWorldText);
    label.gameObject().AddComponent<PotionTimer>().tm = &label;
}

// The timer is made before anything else so that it becomes the gift's first child. Adding another
// child ahead of it would break code that finds the label by index.
void Gift(GameObject& root, std::string_view tag, std::string_view sprite, float labelHeight) {
    root.tag = std::string(tag);
    Timer(root, labelHeight);
    auto& sr = root.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(sprite);
    sr.sortingOrder = BattleLayout::kGift;
    FigureParts::Body(root, 0.2f);
}

void Potion(GameObject& root) {
    Gift(root, "HealthPotion", "battle/potion", 0.58f);
    FigureParts::BoxTrigger(root, {0.5f, 0.66f});
}

void CoinCase(GameObject& root, std::string_view tag, std::string_view sprite) {
    Gift(root, tag, sprite, 0.55f);
    FigureParts::PolygonTrigger(root, {{-0.36f, -0.33f},
                                       {0.36f, -0.33f},
                                       {0.38f, 0.12f},
                                       {0.16f, 0.32f},
                                       {-0.16f, 0.32f},
                                       {-0.38f, 0.12f}});
}

void Helmet(GameObject& root) {
    Gift(root, "HelmetPrefab", "battle/helmet_Standard", 0.5f);
    // The outline comes from the player's rig entry, so the trigger follows any change to the
    // helmet's shape there.
    FigureParts::PolygonTrigger(root,
                                FigureRig::Get().HelmetOutline(FigureRig::Get().KindOf("player")));
    root.AddComponent<HelmetScript>();
}

void CoinGain(GameObject& root) {
    auto& text = root.AddComponent<engine::TextMesh>();
    // The starting text; unlike the hidden text on figures, this object stands alone and is active
    // from the start.
    text.SetText("25");
    text.characterSize = 0.4f;
    text.color = {1.0f, 0.86f, 0.3f, 1.0f};
    text.sortingOrder = BattleLayout::kWorldText;
}

} // namespace

void GiftTemplates::Register() {
    using engine::Resources;
    Resources::Register("Single/potion", Potion);
    Resources::Register("Single/coinCase",
                        [](GameObject& root) { CoinCase(root, "CoinCase", "battle/coinCase"); });
    Resources::Register("Single/coinCaseBlue", [](GameObject& root) {
        CoinCase(root, "CoinCaseBlue", "battle/coinCaseBlue");
    });
    Resources::Register("Single/coinCaseRed", [](GameObject& root) {
        CoinCase(root, "CoinCaseRed", "battle/coinCaseRed");
    });
    Resources::Register("Single/helmet", Helmet);
    Resources::Register("Single/coinGainText", CoinGain);
}
