/*
 * Builds the reward text with its coin picture and lucky shot label, all at the world text order.
 * The picture and the label are children of the text, so they move and show with it.
 */
#include "battle/templates/CoinPopParts.hpp"

#include "battle/templates/BattleLayout.hpp"
#include "archery/FigureParts.hpp"
#include "platform/render/TextMesh.hpp"

void CoinPopParts::Add(engine::GameObject& root, engine::Vector3 local, float size) {
    engine::TextMesh& pop = FigureParts::Label(root, "coinGainText", "15", local, size,
                                               {1.0f, 0.86f, 0.3f, 1.0f}, BattleLayout::kWorldText);
    FigureParts::Picture(pop.gameObject(), "coinImage", "battle/coin", {-0.42f, 0.0f, 0.0f},
                         BattleLayout::kWorldText);
    // Has its own inactive flag, so showing the amount does not show this label too.
    FigureParts::LocalizedLabel(pop.gameObject(), "luckyShotText", "LUCKY_SHOT",
                                {0.25f, 0.4f, 0.0f}, 0.22f, {1.0f, 1.0f, 1.0f, 1.0f},
                                BattleLayout::kWorldText)
        .gameObject()
        .SetActive(false);
    pop.gameObject().SetActive(false);
}
